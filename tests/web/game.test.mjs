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
const FRAME = "/tmp/dress-up.png"; // the game's frame, in its own file system
const VIEWPORT = { width: 450, height: 800, hasTouch: true };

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
// Finds the dress unlocked and puts it on without a dialog; the run ends when the script passes.
const SECOND_VISIT = [
  ...OpenDressUp,
  { step: "assertInactive", path: LOCK },
  { step: "tap", at: ITEM + "2" },
  { step: "wait", seconds: 0.3 },
  { step: "assertInactive", path: "Canvas/DialogPurchase" },
  { step: "assertActive", path: DOLL + "/Dress03" },
  { step: "screenshot", file: FRAME },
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
      const args = ["--remote-priority-url", server.url("/ads/")];
      if (visit.script) {
        args.push("--script", SCRIPT);
      }
      if (visit.logInput) {
        args.push("--log-input");
      }
      response.writeHead(200, { "Content-Type": "text/javascript" });
      response.end(
        `window.DRESSUP_ARGUMENTS = ${JSON.stringify(args)};\n` +
          `window.DRESSUP_PORTAL = { rewardSeconds: 1, interstitialCloseSeconds: 0 };\n` +
          `window.DRESSUP_FILES = ${JSON.stringify(visit.script ? { [SCRIPT]: JSON.stringify(visit.script) } : {})};\n`
      );
    },
    // The priority list of the web portal's build, as the maker's server would send it.
    "/ads/dressup_ads.json": (request, response) => {
      if (visit.priority === "missing") {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not here");
        return;
      }
      response.writeHead(200, { "Content-Type": "application/json" });
      // Larger than any priority file may be: the download must give up on it.
      const padding = visit.priority === "huge" ? " ".repeat(70 * 1024) : "";
      response.end(JSON.stringify({ ads_priority: ["yandex_webgl"] }) + padding);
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

// The page's console: its lines so far, a wait for the n-th line that matches, and the failures seen.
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
  // An uncaught error stops the game's loop: every wait ends with it at once.
  page.on("pageerror", (error) => {
    lines.push("page error: " + error.message);
    for (const waiter of waiters.splice(0)) {
      waiter.fail(new Error("the page threw: " + error.message));
    }
  });
  return {
    lines,
    // The count-th matching line from line `from` on.
    WaitFor(pattern, count = 1, from = 0) {
      const seen = lines.slice(from).filter((line) => pattern.test(line));
      if (seen.length >= count) {
        return Promise.resolve(seen[count - 1]);
      }
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no ${count} console lines matching ${pattern} within a minute`)), 60000);
        let remaining = count - seen.length;
        const waiter = {
          pattern,
          fail: (error) => {
            clearTimeout(timer);
            reject(error);
          },
          resolve: (line) => {
            remaining -= 1;
            if (remaining === 0) {
              clearTimeout(timer);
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

test("progress unlocked through a portal reward survives a reload right after it", { skip, timeout: 300000 }, async () => {
  const page = await browser.newPage();
  try {
    await PlayBothVisits(page);
  } catch (error) {
    // What the game said is the first thing to read when a step of the page fails.
    error.message += "\n--- the page's console, last lines:\n" + page.consoleLines.slice(-60).join("\n");
    throw error;
  } finally {
    await page.close();
  }
});

async function PlayBothVisits(page) {
  await page.setViewport(VIEWPORT);
  const log = WatchConsole(page);
  page.consoleLines = log.lines;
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
  assert.deepEqual(log.Failures(), []);
  assert.ok(log.lines.some((line) => line.includes("YandexWebGlImplementation - OnAdsRewardClose")), "the reward went through the portal");

  visit = { script: SECOND_VISIT, logInput: false };
  await page.reload({ waitUntil: "load" });
  // The script ends the run either way: passed, or at the first step that failed.
  await log.WaitFor(/Script '.*' (passed|step \d+)/);
  assert.deepEqual(log.Failures(), []);
  await page.waitForFunction(() => document.documentElement.dataset.dressupState === "stopped");
  // The canvas as the game drew it, the unlocked dress on: a PNG of the canvas's own pixels.
  const png = Buffer.from(await page.evaluate((file) => Array.from(FS.readFile(file)), FRAME));
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  // A 9:16 page: the canvas fills it, and the game draws at the page's size.
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [VIEWPORT.width, VIEWPORT.height]);
  const screenshot = path.join(OUTPUT, "dress-up.png");
  writeFileSync(screenshot, png);
  const frames = await page.evaluate(() => Module.dressupFrameMs.slice(-90));

  // A third visit without a script: real mouse and touch input, each a quarter of the way into
  // the scaled canvas, reach the game at the canvas's own pixels.
  visit = { script: null, logInput: true };
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.dressupState === "running");
  const box = await page.$eval("#canvas", (canvas) => canvas.getBoundingClientRect().toJSON());
  const pressed = log.lines.length;
  await page.mouse.click(box.x + box.width / 4, box.y + box.height / 4);
  const mousePress = await log.WaitFor(/Input - pointer down at/, 1, pressed);
  const touched = log.lines.length;
  await page.touchscreen.tap(box.x + (box.width * 3) / 4, box.y + box.height / 4);
  const touchPress = await log.WaitFor(/Input - pointer down at/, 1, touched);
  assert.deepEqual(log.Failures(), []);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.dressupState), "running");

  const Point = (line) => line.match(/\((-?\d+), (-?\d+)\)/).slice(1).map(Number);
  frames.sort((a, b) => a - b);
  const figures = {
    firstFrameMs: Math.round(firstFrameMs),
    dressUpFrameMsMedian: Number(frames[Math.floor(frames.length / 2)].toFixed(2)),
    dressUpFrameMsP95: Number(frames[Math.floor(frames.length * 0.95)].toFixed(2)),
    screenshot,
  };
  writeFileSync(path.join(OUTPUT, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  process.stdout.write(`# web figures: ${JSON.stringify(figures)}\n`);
}

test("the browser's download keeps its bounds, the page's malformed messages are refused, a screenshot press does nothing", { skip, timeout: 120000 }, async () => {
  const page = await browser.newPage();
  const log = WatchConsole(page);
  try {
    const cases = [
      { priority: "huge", expected: /RemotePriority - \S*dressup_ads\.json: the answer is larger than 65536 bytes/ },
      { priority: "missing", expected: /RemotePriority - \S*dressup_ads\.json: HTTP\/404/ },
    ];
    for (const { priority, expected } of cases) {
      visit = { script: null, logInput: false, priority };
      await page.goto(server.url("/"), { waitUntil: "load" });
      await log.WaitFor(expected);
    }
    // The game takes the page's messages at the next frame and names what it cannot use.
    await page.evaluate(() => {
      window.dressupSendMessage("ExternalCmdsService", "Recieve", "OnAdsRewardClosed");
      window.dressupSendMessage("ExternalCmdsService", "Recieve", 99);
      window.dressupSendMessage("NoSuchObject", "Recieve", "Focused");
    });
    await log.WaitFor(/ExternalCmdsService: Cannot parse cmd'OnAdsRewardClosed'/);
    await log.WaitFor(/ExternalCmdsService: Cannot parse cmd99/);
    await log.WaitFor(/PageMessenger - no active object 'NoSuchObject'/);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.dressupState), "running");

    // The screenshot button has no browser form: a press captures nothing and the game plays on.
    const press = [
      ...OpenDressUp,
      { step: "tap", at: "Canvas/BtnScreenshot" },
      { step: "wait", seconds: 1 },
      { step: "assertInactive", path: "Canvas/PopupScreenshot" },
    ];
    visit = { script: press, logInput: false };
    const before = log.lines.length;
    await page.goto(server.url("/"), { waitUntil: "load" });
    assert.match(await log.WaitFor(/Script '.*' (passed|step \d+)/, 1, before), /passed/);
    assert.deepEqual(log.Failures(), []);
  } catch (error) {
    error.message += "\n--- the page's console, last lines:\n" + log.lines.filter((line) => line !== "loader").slice(-40).join("\n");
    throw error;
  } finally {
    await page.close();
  }
});
