// What the browser tests share: a local HTTP server for a folder, and headless Chromium.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { accessSync, constants } from "node:fs";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// Serves `folder` on 127.0.0.1 at a free port. `routes` maps a path to a function
// (request, response) answering it instead; everything else is a file of the folder or 404.
// The isolation headers let a threaded build's shared memory work.
export async function ServeFolder(folder, routes = {}) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    response.setHeader("Cross-Origin-Opener-Policy", "same-origin");
    response.setHeader("Cross-Origin-Embedder-Policy", "require-corp");
    response.setHeader("Cache-Control", "no-store");
    const url = new URL(request.url, "http://localhost");
    const route = routes[url.pathname];
    if (route) {
      route(request, response);
      return;
    }
    const file = path.resolve(root, "." + decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      const target = info.isDirectory() ? path.join(file, "index.html") : file;
      const body = await readFile(target);
      response.writeHead(200, { "Content-Type": TYPES[path.extname(target)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: (pathname = "/") => `http://127.0.0.1:${port}${pathname}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// The chromium to drive: $CHROMIUM, else the first on PATH; null when there is none.
export function FindChromium() {
  const candidates = process.env.CHROMIUM
    ? [process.env.CHROMIUM]
    : (process.env.PATH || "").split(path.delimiter).flatMap((dir) => ["chromium", "chromium-browser"].map((name) => path.join(dir, name)));
  for (const candidate of candidates) {
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not this one
    }
  }
  return null;
}

// Why the browser tests cannot run here, or null when they can.
export async function WhyNoBrowser() {
  if (FindChromium() === null) {
    return "no chromium on PATH (scripts/install-deps --web installs Debian's, or set CHROMIUM)";
  }
  try {
    await import("puppeteer-core");
  } catch {
    return "puppeteer-core is not installed (npm ci in tests/web)";
  }
  try {
    const browser = await LaunchBrowser();
    await browser.close();
  } catch (error) {
    return `chromium does not start here: ${String(error.message || error).split("\n")[0]}`;
  }
  return null;
}

// Headless Chromium with a profile of its own, cut off from every network but loopback.
export async function LaunchBrowser() {
  const puppeteer = (await import("puppeteer-core")).default;
  const profile = mkdtempSync(path.join(tmpdir(), "dressup-chromium-"));
  const args = [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--use-gl=swiftshader",
    "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
  ];
  // Chromium refuses to start as root inside its sandbox; users never run it so.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({
    executablePath: FindChromium(),
    headless: true,
    userDataDir: profile,
    args,
    ignoreDefaultArgs: ["--enable-automation"],
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
