// The hosting page and its portal stand-in, in headless Chromium, around a stub of the game that
// records every message the page sends it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { ServeFolder, LaunchBrowser, WhyNoBrowser } from "./support.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, "../..");
const PAGE_FOLDER = path.join(ROOT, "dist/web");

// The commands the game sends, read from the game's own list so the page cannot drift from it.
function BridgeCommands() {
  const header = readFileSync(path.join(ROOT, "webbridge/ExternalSendingCmdId.h"), "utf8");
  const body = header.slice(header.indexOf("{"), header.indexOf("};"));
  return [...body.matchAll(/^\s*(\w+)\s*=\s*\d+,/gm)].map((match) => match[1]).filter((name) => name !== "None");
}

// The game's stand-in: takes the page's messages as the real one does, then reports its first frame.
const STUB_GAME = `
  window.received = [];
  window.dressupSendMessage = function (objectName, entryPoint, value) {
    window.received.push([objectName, entryPoint, value === undefined ? null : value]);
  };
  window.dispatchEvent(new CustomEvent("dressup-state", { detail: { state: "running" } }));
`;
const CONFIG = `window.DRESSUP_PORTAL = { rewardSeconds: 1, interstitialCloseSeconds: 1 };`;

const skip = (await WhyNoBrowser()) || false;
let server;
let browser;

before(async () => {
  if (skip) {
    return;
  }
  const script = (body) => (request, response) => {
    response.writeHead(200, { "Content-Type": "text/javascript" });
    response.end(body);
  };
  server = await ServeFolder(PAGE_FOLDER, { "/dressup_web.js": script(STUB_GAME), "/config.js": script(CONFIG) });
  browser = await LaunchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function OpenPage(viewport = { width: 450, height: 800 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(server.url("/"), { waitUntil: "load" });
  await page.waitForFunction(() => window.DressUpPortal.firstFrameMs !== null);
  return page;
}

const Received = (page) => page.evaluate(() => window.received.map((message) => message.slice(1)));
const Notifications = async (page) => (await Received(page)).filter(([entry]) => entry === "Recieve").map(([, value]) => value);

test("every command of the game's bridge is a function of the page", { skip }, async () => {
  const page = await OpenPage();
  const commands = BridgeCommands();
  assert.ok(commands.length >= 10, `read ${commands.length} commands`);
  const missing = await page.evaluate((names) => names.filter((name) => typeof window[name] !== "function"), commands);
  assert.deepEqual(missing, []);
  await page.close();
});

test("the canvas fills the page in portrait, centred, whatever the window's shape", { skip }, async () => {
  const cases = [
    { width: 450, height: 800 }, // a phone: full width and height
    { width: 1280, height: 720 }, // a landscape screen: full height, bars at the sides
    { width: 360, height: 900 }, // taller than 16:9: full width, bars above and below
  ];
  for (const viewport of cases) {
    const page = await OpenPage(viewport);
    const box = await page.$eval("#canvas", (canvas) => canvas.getBoundingClientRect().toJSON());
    const expectedHeight = Math.min(viewport.height, (viewport.width * 16) / 9);
    assert.ok(Math.abs(box.height - expectedHeight) < 1, `${JSON.stringify(viewport)}: height ${box.height}`);
    assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01, `${JSON.stringify(viewport)}: ratio ${box.width / box.height}`);
    assert.ok(Math.abs(box.x + box.width / 2 - viewport.width / 2) < 1, `${JSON.stringify(viewport)}: not centred`);
    assert.ok(Math.abs(box.y + box.height / 2 - viewport.height / 2) < 1, `${JSON.stringify(viewport)}: not centred`);
    const touchAction = await page.$eval("#canvas", (canvas) => getComputedStyle(canvas).touchAction);
    assert.equal(touchAction, "none", "a drag on the canvas must not scroll or zoom the page");
    await page.close();
  }
});

test("a rewarded video watched to its time grants the reward, and closing reports the end", { skip }, async () => {
  const page = await OpenPage();
  await page.evaluate(() => window.ShowAdsReward());
  const mark = await page.$eval("#portal-reward", (overlay) => overlay.textContent);
  assert.match(mark, /TEST AD/);
  assert.deepEqual(await Notifications(page), ["OnAdsRewardOpen"]);
  await page.waitForSelector("#portal-reward[data-rewarded='true']");
  await page.click("#portal-reward-close");
  assert.equal(await page.$("#portal-reward"), null);
  assert.deepEqual(await Notifications(page), ["OnAdsRewardOpen", "OnAdsRewardRecieved", "OnAdsRewardClose"]);
  await page.close();
});

test("a rewarded video closed before its time grants nothing, not even later", { skip }, async () => {
  const page = await OpenPage();
  await page.evaluate(() => window.ShowAdsReward());
  await page.click("#portal-reward-close");
  assert.deepEqual(await Notifications(page), ["OnAdsRewardOpen", "OnAdsRewardClose"]);
  // A second video watched to its end: only its own reward arrives.
  await page.evaluate(() => window.ShowAdsReward());
  await page.waitForSelector("#portal-reward[data-rewarded='true']");
  await page.click("#portal-reward-close");
  assert.deepEqual(await Notifications(page), [
    "OnAdsRewardOpen", "OnAdsRewardClose", "OnAdsRewardOpen", "OnAdsRewardRecieved", "OnAdsRewardClose",
  ]);
  await page.close();
});

test("an interstitial can be closed once its close button shows; another ad meanwhile fails", { skip }, async () => {
  const page = await OpenPage();
  await page.evaluate(() => window.ShowAdsInterstitial());
  assert.equal(await page.$eval("#portal-interstitial-close", (button) => button.hidden), true);
  await page.evaluate(() => window.ShowAdsReward());
  await page.waitForSelector("#portal-interstitial-close", { visible: true });
  await page.click("#portal-interstitial-close");
  assert.equal(await page.$(".portal-overlay"), null);
  assert.deepEqual(await Received(page), [
    ["Recieve", "OnAdsInterstitialOpen"],
    ["OnAdsRewardFailed", "another ad is showing"],
    ["Recieve", "OnAdsInterstitialClose"],
  ]);
  await page.close();
});

test("the page answers the questions of language, domain, sign-in and rating", { skip }, async () => {
  const page = await OpenPage();
  await page.evaluate(() => {
    window.GetCurrentLanguage();
    window.GetCurrentDomain();
    window.GetAutentificationState();
    window.GetRateAvailiableState();
  });
  const answers = await Received(page);
  assert.equal(answers[0][0], "SetCurrentLanguage");
  assert.match(answers[0][1], /^[a-z]{2,3}$/);
  assert.deepEqual(answers.slice(1), [
    ["SetDomain", "127.0.0.1"],
    ["SetUserAutentificatedState", "false"],
    ["SetRateAvailiableState", "true"],
  ]);
  await page.evaluate(() => window.ShowAutentification());
  await page.click("#portal-signin-accept");
  await page.evaluate(() => window.ShowRateNative());
  await page.click("#portal-rate-accept");
  await page.evaluate(() => {
    window.GetAutentificationState();
    window.GetRateAvailiableState();
  });
  assert.deepEqual((await Received(page)).slice(4), [
    ["OnAutentificationClose", "true"],
    ["Recieve", "OnRateState"],
    ["SetUserAutentificatedState", "true"],
    ["SetRateAvailiableState", "false"],
  ]);
  await page.close();
});
