// The browser build end to end in headless Chromium: a first visit plays to the dress-up screen,
// puts a dress on and unlocks a locked one through the portal's rewarded video (the page's test
// ad); the page is reloaded at once after the unlock is saved, and a second visit finds the dress
// unlocked, answers real mouse and touch input on the canvas, and leaves a screenshot of it.
// Skipped where the web build has not been made (scripts/web makes it in build/web/dist).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { ServeFolder, LaunchBrowser, WhyNoBrowser } from "./support.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, "../..");
const DIST = process.env.DRESSUP_WEB_DIST || path.join(ROOT, "build/web/dist");
const OUTPUT = process.env.DRESSUP_WEB_OUTPUT || path.join(ROOT, "build/web/test");

const GROUP = "Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup";
const ITEM = "Canvas/BottomPanel/ScrollRectItems/PanelItems/BtnItem";
const LOCK = ITEM + "2/Lock2";
const DOLL = "Doll_Mia";
const SCRIPT = "/tmp/visit.json";

const OpenDressUp = [
  { step: "wait", seconds: 5.5 },
  { step: "tap", at: "Canvas/PanelDollSelection/CardMia" },
  { step: "wait", seconds: 0.5 },
  { step: "tap", at: GROUP + "0" },
  { step: "wait", seconds: 0.5 },
];
// Puts the second dress on, then asks for the locked third through a rewarded video; the test
// plays the video in the page. The run goes on, so the reload interrupts a playing game.
const FIRST_VISIT = [
  ...OpenDressUp,
  { step: "tap", at: ITEM + "1" },
  { step: "wait", seconds: 0.3 },
  { step: "assertActive", path: DOLL + "/Dress02" },
  { step: "assertActive", path: LOCK },
  { step: "tap", at: LOCK },
  { step: "wait", seconds: 0.3 },
  { step: "tap", at: "Canvas/DialogPurchase/Window/BtnYes" },
  { step: "wait", seconds: 600 },
];
const SCRIPTED_TAPS_SECOND_VISIT = 3;
const SECOND_VISIT = [
  ...OpenDressUp,
  { step: "assertInactive", path: LOCK },
  { step: "tap", at: ITEM + "2" },
  { step: "wait", seconds: 0.3 },
  { step: "assertInactive", path: "Canvas/DialogPurchase" },
  { step: "assertActive", path: DOLL + "/Dress03" },
  { step: "wait", seconds: 600 },
];

const noBrowser = await WhyNoBrowser();
const skip = noBrowser || (existsSync(path.join(DIST, "dressup_web.wasm")) ? false : `no web build in ${DIST} (scripts/web makes it)`);

let server;
let browser;
let visit = { script: FIRST_VISIT, logInput: false };

before(async () => {
  if (skip) {
    return;
  }
  const routes = {
    "/config.js": (request, response) => {
      const args = ["--script", SCRIPT, "--remote-priority-url", server.url("/ads/")];
      if (visit.logInput) {
        args.push("--log-input");
      }
      response.writeHead(200, { "Content-Type": "text/javascript" });
      response.end(
        `window.DRESSUP_ARGUMENTS = ${JSON.stringify(args)};\n` +
          `window.DRESSUP_PORTAL = { rewardSeconds: 1, interstitialCloseSeconds: 0 };\n` +
          `window.DRESSUP_FILES = ${JSON.stringify({ [SCRIPT]: JSON.stringify(visit.script) })};\n`
      );
    },
    // The priority list of the web portal's build, as the maker's server would send it.
    "/ads/dressup_ads.json": (request, response) => {
      response.writeHead(200, { "Content-Type": "application/json" });
      response.end(JSON.stringify({ ads_priority: ["yandex_webgl"] }));
    },
  };
  server = await ServeFolder(DIST, routes);
  browser = await LaunchBrowser();
  mkdirSync(OUTPUT, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Resolves with the console's lines so far whenever one matches; rejects on a failed step.
function WatchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on("console", (message) => {
    const line = message.text();
    lines.push(line);
    for (const waiter of [...waiters]) {
      if (waiter.pattern.test(line)) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(line);
      }
    }
  });
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  return {
    lines,
    WaitFor(pattern, count = 1) {
      const seen = lines.filter((line) => pattern.test(line));
      if (seen.length >= count) {
        return Promise.resolve(seen[count - 1]);
      }
      return new Promise((resolve) => {
        let remaining = count - seen.length;
        const waiter = {
          pattern,
          resolve: (line) => {
            remaining -= 1;
            if (remaining === 0) {
              resolve(line);
            } else {
              waiters.push(waiter);
            }
          },
        };
        waiters.push(waiter);
      });
    },
    Failures: () => lines.filter((line) => /Script '.*' (step \d+|did not finish)|page error/.test(line)),
  };
}

test("progress unlocked through a portal reward survives a reload right after it", { skip, timeout: 240000 }, async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 450, height: 800 });
  const console = WatchConsole(page);
  // The portal's start-up ad is closed as soon as it shows, on every visit.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver(() => document.getElementById("portal-interstitial-close")?.click()).observe(document, {
      childList: true,
      subtree: true,
    });
  });

  await page.goto(server.url("/"), { waitUntil: "load" });
  await page.waitForFunction(() => window.DressUpPortal.firstFrameMs !== null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.DressUpPortal.firstFrameMs);

  await page.waitForSelector("#portal-reward", { timeout: 60000 });
  assert.match(await page.$eval("#portal-reward", (overlay) => overlay.textContent), /TEST AD/);
  await page.waitForSelector("#portal-reward[data-rewarded='true']");
  const saved = await page.evaluate(() => Module.dressupStorage.saved);
  await page.click("#portal-reward-close");
  // The unlock is written at the end of the frame that takes the reward: reload once it is saved.
  await page.waitForFunction((before) => Module.dressupStorage.saved > before, { timeout: 30000 }, saved);
  assert.deepEqual(console.Failures(), []);
  assert.ok(console.lines.some((line) => line.includes("YandexWebGlImplementation - OnAdsRewardClose")), "the reward went through the portal");

  visit = { script: SECOND_VISIT, logInput: true };
  await page.reload({ waitUntil: "load" });
  await console.WaitFor(/Input - pointer press/, SCRIPTED_TAPS_SECOND_VISIT);
  // Real input: a mouse click and a touch, each a quarter of the way into the scaled canvas.
  const box = await page.$eval("#canvas", (canvas) => canvas.getBoundingClientRect().toJSON());
  await page.mouse.click(box.x + box.width / 4, box.y + box.height / 4);
  const mousePress = await console.WaitFor(/Input - pointer press/, SCRIPTED_TAPS_SECOND_VISIT + 1);
  await page.touchscreen.tap(box.x + (box.width * 3) / 4, box.y + box.height / 4);
  const touchPress = await console.WaitFor(/Input - pointer press/, SCRIPTED_TAPS_SECOND_VISIT + 2);
  assert.deepEqual(console.Failures(), []);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.dressupState), "running");

  const Point = (line) => line.match(/\((-?\d+), (-?\d+)\)/).slice(1).map(Number);
  const [mouseX, mouseY] = Point(mousePress);
  const [touchX, touchY] = Point(touchPress);
  assert.ok(Math.abs(mouseX - 135) <= 2, `mouse at ${mouseX}`);
  assert.ok(Math.abs(touchX - 405) <= 2, `touch at ${touchX}`);
  assert.ok([240, 720].some((y) => Math.abs(mouseY - y) <= 2 && Math.abs(touchY - y) <= 2), `at ${mouseY}, ${touchY}`);

  const screenshot = path.join(OUTPUT, "dress-up.png");
  await (await page.$("#canvas")).screenshot({ path: screenshot });
  const frames = await page.evaluate(() => Module.dressupFrameMs.slice(-120));
  frames.sort((a, b) => a - b);
  const figures = {
    firstFrameMs: Math.round(firstFrameMs),
    dressUpFrameMsMedian: Number(frames[Math.floor(frames.length / 2)].toFixed(2)),
    dressUpFrameMsP95: Number(frames[Math.floor(frames.length * 0.95)].toFixed(2)),
    screenshot,
  };
  writeFileSync(path.join(OUTPUT, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  process.stdout.write(`# web figures: ${JSON.stringify(figures)}\n`);
  await page.close();
});
