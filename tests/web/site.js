// What every browser test shares: the built site served on 127.0.0.1, Debian's
// chromium started headless through puppeteer-core (never a downloaded browser), and a
// page of the game with the page's own measures at hand.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {existsSync, mkdirSync} from 'node:fs';
import {extname, join, normalize, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repository = join(here, '..', '..');
export const siteFolder = process.env.HALVERN_WEB_SITE || join(repository, 'build-web', 'site');
export const screenshotFolder = join(repository, 'build-web', 'test-screenshots');
const chromium = process.env.HALVERN_CHROMIUM || '/usr/bin/chromium';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};

// Serves the site on a free port of 127.0.0.1; resolves to {url, close}.
export function serveSite() {
  if (!existsSync(join(siteFolder, 'index.html'))) throw new Error(`no site in ${siteFolder}: run scripts/web first`);
  const server = createServer(async (request, response) => {
    const asked = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const path = asked === '/' ? 'index.html' : asked;
    try {
      const body = await readFile(join(siteFolder, path));
      response.writeHead(200, {'Content-Type': types[extname(path)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

export async function startBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding'],
  });
}

// Every sample the page sends to the speakers passes an analyser the test reads.
function listenToTheSpeakers() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      if (!context.halvernAnalyser) {
        context.halvernAnalyser = context.createAnalyser();
        context.halvernAnalyser.fftSize = 2048;
        window.halvernLoudest = 0;
        const samples = new Float32Array(2048);
        setInterval(() => {
          context.halvernAnalyser.getFloatTimeDomainData(samples);
          for (const s of samples) window.halvernLoudest = Math.max(window.halvernLoudest, Math.abs(s));
        }, 20);
      }
      connect.call(this, context.halvernAnalyser);
    }
    return connect.call(this, target, ...rest);
  };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of the game in a context of its own (its own IndexedDB), loaded and drawn.
export class GamePage {
  static async open(browser, url, {width = 540, height = 960, scale = 1, touch = false, context = null} = {}) {
    const game = new GamePage();
    game.url = url;
    game.context = context || await browser.createBrowserContext();
    game.page = await game.context.newPage();
    game.errors = [];
    game.page.on('pageerror', (error) => game.errors.push(error.message));
    if (process.env.HALVERN_WEB_CONSOLE) game.page.on('console', (m) => console.log('page:', m.text()));
    await game.page.evaluateOnNewDocument(listenToTheSpeakers);
    await game.page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch});
    game.width = width;
    game.height = height;
    await game.load();
    return game;
  }

  // Puts the files of `folder` into the page's storage as a visit before would have
  // left them (before the game is loaded in `context`).
  static async store(context, url, files) {
    const page = await context.newPage();
    await page.goto(url + 'icon.png');
    await page.evaluate((entries) => new Promise((done, failed) => {
      const request = indexedDB.open('halvern-sports', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => {
        const tx = request.result.transaction('files', 'readwrite');
        for (const [name, bytes] of entries) tx.objectStore('files').put(new Uint8Array(bytes), name);
        tx.oncomplete = () => { request.result.close(); done(); };
        tx.onabort = () => failed(tx.error);
      };
    }), files);
    await page.close();
  }

  async load(how = 'goto') {
    if (how === 'reload') await this.page.reload({waitUntil: 'load'});
    else await this.page.goto(this.url, {waitUntil: 'load'});
    await this.page.waitForFunction(() => window.Module && Module.firstFrameMs, {timeout: 60000});
  }

  // A file of the game's data folder as text ('' when there is none).
  file(name) {
    return this.page.evaluate((path) => {
      try { return new TextDecoder().decode(Module.FS.readFile(path)); } catch { return ''; }
    }, `/data/${name}`);
  }

  async logged(what) { return (await this.file('analytics.jsonl')).includes(what); }

  async waitFor(check, ms, what) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (await check()) return;
      await sleep(200);
    }
    throw new Error(`waited ${ms} ms for ${what}`);
  }

  coins() { return this.page.evaluate(() => Module._halvern_coins()); }
  measures() { return this.page.evaluate(() => Module.halvernPage); }

  // A point of the page given as shares of the 9:16 frame it shows (x right, y down).
  at(x, y) {
    const frameWidth = Math.min(this.width, this.height * 9 / 16), frameHeight = frameWidth * 16 / 9;
    return {x: (this.width - frameWidth) / 2 + x * frameWidth, y: (this.height - frameHeight) / 2 + y * frameHeight};
  }

  async click(x, y) {
    const point = this.at(x, y);
    await this.page.mouse.click(point.x, point.y, {delay: 60});
  }

  async tap(x, y) {
    const point = this.at(x, y);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  async press(x, y, ms) {
    const point = this.at(x, y);
    await this.page.mouse.move(point.x, point.y);
    await this.page.mouse.down();
    await sleep(ms);
    await this.page.mouse.up();
  }

  async screenshot(name) {
    mkdirSync(screenshotFolder, {recursive: true});
    const path = join(screenshotFolder, `${name}.png`);
    await this.page.screenshot({path});
    return path;
  }

  // The colour [r, g, b] of the page at a share of the frame, from a screenshot.
  async colourAt(x, y) {
    const point = this.at(x, y);
    const shot = await this.page.screenshot({encoding: 'base64', clip: {x: Math.floor(point.x), y: Math.floor(point.y), width: 1, height: 1}});
    return this.page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(1, 1);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, shot);
  }

  // Animation frames a second over `ms`, counted by the page, beside the game's own
  // work in those frames (median and slowest, ms).
  async frameRate(ms) {
    const frames = await this.page.evaluate((window) => new Promise((done) => {
      let count = 0;
      const start = performance.now();
      const step = (now) => {
        if (now - start < window) { count++; requestAnimationFrame(step); } else done(count / ((now - start) / 1000));
      };
      requestAnimationFrame(step);
    }), ms);
    const work = (await this.measures()).frameWorkMs.slice(-Math.round(frames * ms / 1000)).sort((a, b) => a - b);
    return {frames, medianWorkMs: work[Math.floor(work.length / 2)], slowestWorkMs: work[work.length - 1]};
  }

  async close() { await this.context.close(); }
}
