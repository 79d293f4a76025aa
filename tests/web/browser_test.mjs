// Plays the browser build in a headless Chromium as a player would and compares what it
// shows with the headless desktop game at the same moments: title, prologue, the opening
// page, a page after the first choice, the game over, the page after retry; then reloads and
// checks that the progress survived (the table of contents shows the pages read). Any console
// error or page error fails the run. The game's own event trace, passed to the page, says
// when each screen has arrived, so nothing waits on guessed times.
//
//   node browser_test.mjs --site build-web --pathfork build/launch/pathfork
//        --api-server build/tools/api-server/api-server --chromium /usr/bin/chromium
//        --out build-web/test
//
// puppeteer-core is found through NODE_PATH (scripts/web installs it outside the tree).

import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

import {playSteps, referenceScript} from './play_steps.mjs';
import {comparePictures} from './pixels.mjs';
import {serveSite} from './static_server.mjs';

const options = parseArguments(process.argv.slice(2));
const require = createRequire(path.join(process.env.NODE_PATH || '.', 'index.js'));
const puppeteer = require('puppeteer-core');

const kEventTimeoutMs = 20000;

function parseArguments(args) {
  const wanted = ['site', 'pathfork', 'api-server', 'chromium', 'out'];
  const parsed = {};
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, '');
    if (!wanted.includes(name) || i + 1 >= args.length) fail(`unknown or incomplete option ${args[i]}`);
    parsed[name] = path.resolve(args[i + 1]);
  }
  for (const name of wanted) {
    if (!parsed[name]) fail(`--${name} is missing`);
  }
  return parsed;
}

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exit(1);
}

function say(message) {
  console.log(`browser test: ${message}`);
}

// The stand-in web API on a free port, allowing the game's page to read its answers.
async function startApi(origin) {
  const server = spawn(options['api-server'], ['--port', '0', '--allow-origin', origin],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = /listening on (\S+)/.exec(seen);
      if (found) resolve(found[1]);
    });
    server.on('exit', (code) => reject(new Error(`api-server ended with ${code}`)));
  });
  return {url, stop: () => server.kill()};
}

// The desktop game, headless, through the same steps: its screenshots are the reference.
function takeReference(apiUrl, dataDir, shotsDir, script) {
  const scriptFile = path.join(shotsDir, `${script.name}.txt`);
  fs.mkdirSync(shotsDir, {recursive: true});
  fs.writeFileSync(scriptFile, script.text);
  const run = spawnSync(options.pathfork,
                        ['--headless', '--input', scriptFile, '--screenshots', shotsDir,
                         '--data-dir', dataDir, '--api-base-url', apiUrl,
                         '--trace', path.join(shotsDir, `${script.name}.jsonl`)],
                        {encoding: 'utf8'});
  if (run.status !== 0) fail(`the headless reference run ${script.name} failed:\n${run.stderr}`);
}

// The screens the page is played on, each drawn as the page chooses for it: a dense one (two
// screen pixels a CSS pixel, as phones and most laptops) with WebGL, a plain one with SDL's
// software renderer on a 2D canvas.
//
// A screen matches when few of its pixels differ noticeably: the two builds draw with the same
// code, but their clocks are not the same (a walking figure may be a frame apart). A plain
// screen draws at half the reference's size, so its outlines and text, drawn at that size
// rather than scaled down, differ along every edge: more pixels may.
const kVariants = [
  {name: 'dense', pixelRatio: 2, renderer: 'gpu', maxDifferingShare: 0.01},
  {name: 'plain', pixelRatio: 1, renderer: 'software', maxDifferingShare: 0.04},
];

// The play-through on a page of its own (its own storage too); the problems it found.
async function playVariant(browser, variant, site, api, shotsDir, referenceDir) {
  fs.mkdirSync(shotsDir, {recursive: true});
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 320, height: 568, deviceScaleFactor: variant.pixelRatio});
  const consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(`page error: ${error.message}`));
  // The trace and a count of the animation frames the page asks for, from the first script.
  await page.evaluateOnNewDocument(() => {
    window.pathforkEvents = [];
    window.pathforkTrace = (line) => window.pathforkEvents.push(JSON.parse(line));
    window.pathforkFrames = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.pathforkFrames += 1;
      return ask(callback);
    };
  });

  const player = new Player(page, shotsDir, referenceDir);
  const problems = [];
  try {
    await page.goto(`${site.origin}/index.html?api=${encodeURIComponent(api.url)}` +
                    `&renderer=${variant.renderer}`);
    await playSteps(player);
  } catch (error) {
    problems.push(`${variant.name}: ${error.message}`);
  } finally {
    // What the game reported, for whoever reads a failure.
    const events = await page.evaluate(() => window.pathforkEvents).catch(() => []);
    fs.writeFileSync(path.join(shotsDir, 'trace.jsonl'),
                     events.map((event) => JSON.stringify(event)).join('\n') + '\n');
    await context.close();
  }
  for (const result of player.comparisons) {
    const share = `${(100 * result.share).toFixed(2)} %`;
    say(`  ${result.name}: ${share} of pixels differ`);
    if (result.share > variant.maxDifferingShare) {
      problems.push(`${variant.name}: ${result.name} differs from the desktop game (${share}; ` +
                    `see ${path.join(shotsDir, result.name)}-diff.png)`);
    }
  }
  problems.push(...player.problems.map((problem) => `${variant.name}: ${problem}`));
  if (consoleErrors.length > 0) {
    problems.push(`${variant.name}: console errors:\n  ${consoleErrors.join('\n  ')}`);
  }
  return problems;
}

async function main() {
  fs.rmSync(options.out, {recursive: true, force: true});
  const referenceDir = path.join(options.out, 'reference');
  const browserDir = path.join(options.out, 'browser');
  fs.mkdirSync(browserDir, {recursive: true});

  const site = await serveSite(options.site);
  const api = await startApi(site.origin);
  const referenceData = fs.mkdtempSync(path.join(os.tmpdir(), 'pathfork-web-ref-'));
  const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const problems = [];
  try {
    for (const script of referenceScript()) takeReference(api.url, referenceData, referenceDir, script);

    for (const variant of kVariants) {
      say(`playing on a screen of pixel ratio ${variant.pixelRatio} (${variant.renderer})`);
      problems.push(...await playVariant(browser, variant, site, api,
                                         path.join(browserDir, variant.name), referenceDir));
    }
    say(`transferred ${(site.bytesSent() / 1e6).toFixed(2)} MB in all`);
  } finally {
    await browser.close();
    api.stop();
    site.close();
    fs.rmSync(referenceData, {recursive: true, force: true});
  }
  if (problems.length > 0) fail(problems.join('\n'));
  say('passed');
}

// What the steps use to act on the page and look at it.
class Player {
  constructor(page, browserDir, referenceDir) {
    this.page = page;
    this.browserDir = browserDir;
    this.referenceDir = referenceDir;
    this.seen = 0;
    this.comparisons = [];
    this.problems = [];
  }

  // Waits for the next trace event after those already taken that matches every field given.
  async until(fields) {
    const deadline = Date.now() + kEventTimeoutMs;
    while (Date.now() < deadline) {
      const events = await this.page.evaluate((from) => window.pathforkEvents.slice(from), this.seen);
      for (let i = 0; i < events.length; ++i) {
        if (Object.entries(fields).every(([key, value]) => events[i][key] === value)) {
          this.seen += i + 1;
          return events[i];
        }
      }
      this.seen += events.length;
      await this.wait(0.05);
    }
    throw new Error(`no trace event ${JSON.stringify(fields)} within ${kEventTimeoutMs / 1000} s`);
  }

  async restArrived() {
    await this.page.waitForFunction(() => window.pathforkRestArrived === true,
                                    {timeout: kEventTimeoutMs});
  }

  wait(seconds) {
    return new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  }

  // (x, y) in the game's design points, y upwards from the bottom as the input scripts
  // give them; the page's y runs down.
  async tap(x, y) {
    await this.page.mouse.click(x, 568 - y);
  }

  async key(name) {
    await this.page.keyboard.press(name);
  }

  // The canvas as the player sees it, compared with the reference shot of the same name.
  async screenshot(name) {
    const file = path.join(this.browserDir, `${name}.png`);
    // The canvas fills the 320 x 568 viewport; a shot of the page is a shot of it as shown.
    await this.page.screenshot({path: file, clip: {x: 0, y: 0, width: 320, height: 568},
                               captureBeyondViewport: false});
    const reference = path.join(this.referenceDir, `${name}.png`);
    const result = await comparePictures(this.page, file, reference,
                                         path.join(this.browserDir, `${name}-diff.png`));
    this.comparisons.push({name, ...result});
  }

  // Animation frames the page asks for over a stretch of real time.
  async framesDuring(seconds) {
    const before = await this.page.evaluate(() => window.pathforkFrames);
    await this.wait(seconds);
    return (await this.page.evaluate(() => window.pathforkFrames)) - before;
  }

  async reload() {
    await this.page.reload();
    this.seen = 0;
  }

  expect(condition, message) {
    if (!condition) this.problems.push(message);
  }
}

main().catch((error) => fail(error.stack || String(error)));
