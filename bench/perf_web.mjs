// The browser build's start, download and idle costs, in a cold headless Chromium each run
// (a fresh profile, nothing cached):
//   - the browser's own floor: from launch to a blank page's first paint;
//   - the first screen: from launch to the game's first scene (the splash) being drawn;
//   - bytes downloaded before the title is drawn, and in all (the rest follows the title);
//   - on a still page (the opening page waiting for a choice): animation frames asked for
//     and main-thread CPU, over three seconds.
//
//   NODE_PATH=<puppeteer-core's node_modules> node bench/perf_web.mjs --site build-web
//       [--chromium /usr/bin/chromium] [--runs 5] [--pixel-ratio 1|2] [--query "&renderer=gpu"]
//       [--plain]
//
// The site is served gzipped as a web host serves it (--plain: as python3 -m http.server).
//
// Medians of the runs, one line a figure.

import {createRequire} from 'node:module';
import path from 'node:path';

import {serveSite} from '../tests/web/static_server.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(`--${name}`);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = path.resolve(option('site', 'build-web'));
const chromium = option('chromium', '/usr/bin/chromium');
const runs = Number(option('runs', '5'));
const query = option('query', '');
// 1: a CSS pixel is a screen pixel (the page draws with SDL's software renderer); 2: a dense
// screen (WebGL).
const pixelRatio = Number(option('pixel-ratio', '1'));
const require = createRequire(path.join(process.env.NODE_PATH || '.', 'index.js'));
const puppeteer = require('puppeteer-core');

const launchOptions = {
  executablePath: chromium,
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

async function floorRun(server) {
  const started = performance.now();
  const browser = await puppeteer.launch(launchOptions);
  const page = await browser.newPage();
  await page.goto(`${server.origin}/blank.html`).catch(() => {});
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const seconds = (performance.now() - started) / 1000;
  await browser.close();
  return seconds;
}

async function gameRun(server) {
  const started = performance.now();
  const browser = await puppeteer.launch(launchOptions);
  const page = await browser.newPage();
  await page.setViewport({width: 320, height: 568, deviceScaleFactor: pixelRatio});
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  const marks = {};
  await page.exposeFunction('pathforkBenchMark', (name) => {
    if (!(name in marks)) marks[name] = {seconds: (performance.now() - started) / 1000, bytes};
  });
  await page.evaluateOnNewDocument(() => {
    window.pathforkTrace = (line) => {
      const event = JSON.parse(line);
      if (event.ev === 'scene') window.pathforkBenchMark(event.name);
      if (event.ev === 'quiz') window.pathforkBenchMark('quiz');
    };
    window.pathforkFrames = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.pathforkFrames += 1;
      return ask(callback);
    };
  });
  await page.goto(`${server.origin}/index.html?api=none${query}`);
  while (!marks.TitleScene) await sleep(0.05);
  // The rest of the game follows the title; the title holds taps until it is there.
  await page.waitForFunction(() => window.pathforkRestArrived === true, {timeout: 60000});
  await sleep(0.5);
  const totalBytes = bytes;
  await page.mouse.click(85, 284);  // 开始
  while (!marks.InitScene) await sleep(0.05);
  await sleep(2.5);
  await page.mouse.click(160, 568 - 134);  // OK
  while (!marks.quiz) await sleep(0.05);
  await sleep(1.5);
  const before = await page.evaluate(() => window.pathforkFrames);
  const cpuBefore = (await page.metrics()).TaskDuration;
  await sleep(3);
  const frames = (await page.evaluate(() => window.pathforkFrames)) - before;
  const cpu = ((await page.metrics()).TaskDuration - cpuBefore) / 3;
  await browser.close();
  return {
    firstScreen: marks.SplashScene.seconds,
    bytesBeforeTitle: marks.TitleScene.bytes,
    totalBytes,
    stillFramesPerSecond: frames / 3,
    stillCpu: cpu,
  };
}

const compress = !args.includes('--plain');
const server = await serveSite(site, {'/blank.html': '<!DOCTYPE html><title>blank</title>'}, {compress});
try {
  const floors = [];
  const games = [];
  for (let i = 0; i < runs; ++i) {
    floors.push(await floorRun(server));
    games.push(await gameRun(server));
  }
  const pick = (name) => median(games.map((game) => game[name]));
  console.log(`browser floor (launch to a blank page's first paint): ${median(floors).toFixed(2)} s`);
  console.log(`first screen (launch to the splash): ${pick('firstScreen').toFixed(2)} s`);
  console.log(`downloaded before the title: ${(pick('bytesBeforeTitle') / 1e6).toFixed(2)} MB`);
  console.log(`downloaded in all: ${(pick('totalBytes') / 1e6).toFixed(2)} MB`);
  console.log(`still page: ${pick('stillFramesPerSecond').toFixed(1)} animation frames/s, ` +
              `${(100 * pick('stillCpu')).toFixed(1)} % of a core`);
} finally {
  server.close();
}
