// The browser build's acceptance check (run by scripts/web-check.sh). Serves the built page on
// 127.0.0.1, opens it in headless Chromium at each window size and drives the real game with an
// input script: the terms, the menu, single-player, level 1 to the goal and back to the list.
// Then it loads the page again and checks that the progress came back from IndexedDB: no terms,
// level 2 open. Prints the start-up figures; exits non-zero on any failure.
//
//   node --experimental-websocket web/check.mjs SITE_DIR [--shots DIR] [--sizes 1024x768,390x844]
//                                               [--no-seams] [--no-phone] [--only-phone]
//   node --experimental-websocket web/check.mjs SITE_DIR --startup   (only the first-frame time)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { serveStatic } from './serve.mjs';

const args = process.argv.slice(2);
const site = path.resolve(args[0] || '.');
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const shotsDir = option('--shots', '');
const sizes = option('--sizes', '1024x768,390x844').split(',').map((s) => s.split('x').map(Number));
const PHASE_LIMIT_MS = Number(process.env.TRELVEX_WEB_CHECK_LIMIT_MS || 180000);

// The desktop journey's own script (tests/game/journey/first-level.json), with pictures of the
// menu and of the ride.
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const firstLevel = JSON.parse(
  fs.readFileSync(path.join(source, 'tests/game/journey/first-level.json'), 'utf8'));
const journey = {
  events: [
    ...firstLevel.events,
    { t: 1.9, type: 'screenshot', file: '/shots/menu.png' },
    { t: 11.0, type: 'screenshot', file: '/shots/ride.png' },
  ].sort((a, b) => a.t - b.t),
};
const JOURNEY_FRAMES = 22.5 * 60;
// After the reload: no terms to accept, a real touch on the menu's Career button (sent through
// the browser at TAP_AT_FRAME), and the second level opens from the list.
const again = {
  events: [
    { t: 3.9, type: 'screenshot', file: '/shots/levels.png' },
    { t: 4.0, type: 'press', name: 'LevelBtn', index: 1 },
    { t: 4.8, type: 'screenshot', file: '/shots/turned.png' },
    { t: 5.0, type: 'press', name: 'SinglePlayerStartLevelBtn' },
  ],
};
const TURN_AT_FRAME = 4.3 * 60;  // the window turns (width and height swap) before turned.png
const AGAIN_FRAMES = 6.5 * 60;
const TAP_AT_FRAME = 2 * 60;  // the menu is up within a second
// A phone packs three device pixels to a CSS pixel; the page draws at two of them at most, and
// the tap on Career below only lands when touches are mapped from CSS to drawn pixels.
const deviceRatio = (size) => (size[0] < 600 ? 3 : 1);
const drawnRatio = (size) => Math.min(2, deviceRatio(size));
// The Career button sits in the middle of the menu at every size (assets/ui/layouts.py).
const careerButton = (size) => ({ x: size[0] / 2, y: Math.round(size[1] * 0.54) });

// Reports from the page, in order, and what the page is told to do after an "exit" report.
const reports = [];
let waiter = null;
let nextPage = null;
const scripts = { '/check/journey.json': journey, '/check/again.json': again };

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (req.method === 'POST' && url.pathname === '/check/report') {
    let body = '';
    req.on('data', (chunk) => (body += chunk));
    req.on('end', () => {
      const report = JSON.parse(body);
      const answer = report.kind === 'exit' && nextPage ? { go: nextPage } : {};
      if (report.kind === 'exit') nextPage = null;
      reports.push(report);
      if (waiter) waiter();
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify(answer));
    });
    return;
  }
  // For the seam check: an echo, a server too slow for the client's time-out.
  if (req.method === 'POST' && url.pathname === '/check/echo') {
    let body = '';
    req.on('data', (chunk) => (body += chunk));
    req.on('end', () => {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      res.end('echo: ' + body);
    });
    return;
  }
  if (req.method === 'POST' && url.pathname === '/check/slow') {
    req.resume();
    const timer = setTimeout(() => { res.writeHead(200); res.end('late'); }, 5000);
    res.on('close', () => clearTimeout(timer));
    return;
  }
  if (scripts[url.pathname]) {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(scripts[url.pathname]));
    return;
  }
  if (process.env.TRELVEX_WEB_CHECK_VERBOSE) console.log('  serve: ' + req.method + ' ' + req.url);
  // The site as a deployment serves it: pre-compressed, with its caching headers.
  if (!serveStatic(site, req, res)) {
    res.writeHead(404);
    res.end();
  }
});

async function expect(kind) {
  const deadline = Date.now() + PHASE_LIMIT_MS;
  for (;;) {
    const i = reports.findIndex((r) => r.kind === kind);
    if (i >= 0) return reports.splice(i, 1)[0];
    if (Date.now() > deadline) throw new Error(`no "${kind}" report within ${PHASE_LIMIT_MS / 1000} s`);
    await new Promise((resolve) => {
      waiter = resolve;
      setTimeout(resolve, 500);
    });
  }
}

async function devtools(profile) {
  const portFile = path.join(profile, 'DevToolsActivePort');
  for (let i = 0; i < 200 && !fs.existsSync(portFile); ++i) await new Promise((r) => setTimeout(r, 50));
  const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
  // A busy machine may write the port before the browser answers on it.
  let list = null;
  for (let i = 0; !list; ++i) {
    try {
      list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    } catch (e) {
      if (i >= 50) throw e;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const page = list.find((t) => t.type === 'page');
  const ws = new WebSocket(page.webSocketDebuggerUrl);
  await new Promise((resolve, reject) => { ws.onopen = resolve; ws.onerror = reject; });
  let next = 1;
  const pending = new Map();
  const console = [];
  const listeners = new Map();
  ws.onmessage = (m) => {
    const msg = JSON.parse(m.data);
    if (msg.method && listeners.has(msg.method)) for (const f of listeners.get(msg.method)) f(msg.params);
    if (msg.id && pending.has(msg.id)) {
      pending.get(msg.id)(msg);
      pending.delete(msg.id);
    } else if (msg.method === 'Runtime.consoleAPICalled') {
      console.push(msg.params.args.map((a) => a.value).join(' '));
      if (process.env.TRELVEX_WEB_CHECK_VERBOSE) process.stdout.write('  page: ' + console.at(-1) + '\n');
    } else if (msg.method === 'Runtime.exceptionThrown') {
      console.push('exception: ' + msg.params.exceptionDetails.text);
    }
  };
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve) => {
    const id = next++;
    pending.set(id, resolve);
    ws.send(JSON.stringify({ id, method, params, sessionId }));
  });
  const on = (method, f) => listeners.set(method, [...(listeners.get(method) || []), f]);
  const evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    return r.result && r.result.result ? r.result.result.value : undefined;
  };
  return { send, on, evaluate, console, targetId: page.id, close: () => ws.close() };
}

function saveShots(report, size) {
  for (const [file, b64] of Object.entries(report.shots || {})) {
    const name = `${path.basename(file, '.png')}-${size[0]}x${size[1]}.png`;
    if (shotsDir) {
      fs.mkdirSync(shotsDir, { recursive: true });
      fs.writeFileSync(path.join(shotsDir, name), Buffer.from(b64, 'base64'));
    }
  }
  return Object.keys(report.shots || {}).length;
}

// A headless Chromium with a fresh profile at the size, driven over the DevTools protocol.
async function withBrowser(size, body, failures) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trelvex-web-check-'));
  const browser = spawn('chromium', [
    '--headless=new', '--no-sandbox', '--no-first-run', '--mute-audio',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--remote-allow-origins=*',
    `--window-size=${size[0]},${size[1]}`, '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--autoplay-policy=no-user-gesture-required', 'about:blank'], { stdio: 'ignore' });
  let cdp = null;
  try {
    cdp = await devtools(profile);
    await cdp.send('Runtime.enable');
    await cdp.send('Emulation.setDeviceMetricsOverride',
                   { width: size[0], height: size[1], deviceScaleFactor: deviceRatio(size),
                     mobile: size[0] < 600 });
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await body(cdp);
  } catch (e) {
    failures.push(String(e.message || e));
    if (cdp) for (const line of cdp.console.slice(-20)) console.log('  page: ' + line);
  } finally {
    if (cdp) cdp.close();
    browser.kill('SIGTERM');
    await new Promise((r) => setTimeout(r, 300));
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function checkSize(base, size) {
  const failures = [];
  await withBrowser(size, async (cdp) => {
    const page = (script, frames) =>
      `${base}/index.html?script=/check/${script}.json&report=/check/report` +
      `&args=${encodeURIComponent(`--fixed-frames --frames ${frames}`)}`;

    reports.length = 0;
    nextPage = page('again', AGAIN_FRAMES);
    await cdp.send('Page.navigate', { url: page('journey', JOURNEY_FRAMES) });
    const cold = await expect('first-frame');
    const ridden = await expect('exit');
    if (ridden.code !== 0) failures.push(`the journey ended with code ${ridden.code}`);
    const warm = await expect('first-frame');
    // The tap and the turn wait for the game's own time (its frames are 1/60 s), however fast
    // the frames run.
    const untilFrame = async (frame) => {
      for (let i = 0; i < 1200; ++i) {
        const r = await cdp.send('Runtime.evaluate', { expression: 'Module.framesRun || 0' });
        if (r.result.result.value >= frame) return;
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    await untilFrame(TAP_AT_FRAME);
    const at = careerButton(size);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await new Promise((r) => setTimeout(r, 100));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await untilFrame(TURN_AT_FRAME);
    await cdp.send('Emulation.setDeviceMetricsOverride',
                   { width: size[1], height: size[0], deviceScaleFactor: deviceRatio(size),
                     mobile: size[0] < 600 });
    const back = await expect('exit');
    // The game drew the turned window at its new size (a PNG's size is in its IHDR chunk).
    const turned = Buffer.from((back.shots || {})['/shots/turned.png'] || '', 'base64');
    const drawn = turned.length > 24 ? [turned.readUInt32BE(16), turned.readUInt32BE(20)] : [];
    const expected = [size[1] * drawnRatio(size), size[0] * drawnRatio(size)];
    if (drawn[0] !== expected[0] || drawn[1] !== expected[1]) {
      failures.push(`after turning to ${size[1]}x${size[0]} at ${deviceRatio(size)} device pixels ` +
                    `per CSS pixel the game drew ${drawn.join('x') || 'nothing'}, not ` +
                    expected.join('x'));
    }
    if (back.code !== 0) {
      failures.push(`after the reload the game ended with code ${back.code} (a button was not ` +
                    'on the screen: terms asked again, the tap on Career missed, or level 2 ' +
                    'still locked)');
    }
    const saved = Object.keys(back.data || {});
    if (saved.length === 0) failures.push('nothing in the data folder after the reload');
    const shots = saveShots(ridden, size) + saveShots(back, size);
    console.log(`web check ${size[0]}x${size[1]}: first frame ${cold.firstFrameMs.toFixed(0)} ms ` +
                `(fresh profile), ${warm.firstFrameMs.toFixed(0)} ms (reload, warm cache); ` +
                `${shots} pictures; saved files: ${saved.map((f) => path.basename(f)).join(', ')}`);
    if (warm.firstFrameMs > 3000) missedTime(failures, `first frame after ${warm.firstFrameMs} ms (> 3 s)`);
    if (failures.length) {
      for (const line of (ridden.log || []).slice(-10)) console.log('  game (first run): ' + line);
      for (const line of (back.log || []).slice(-10)) console.log('  game (after the reload): ' + line);
    }
  }, failures);
  return failures;
}

// The seams: one run that saves and talks to the server, then a reload that reads the save.
async function checkSeams(base) {
  const failures = [];
  await withBrowser([800, 600], async (cdp) => {
    // Motion sensors for the page (the browser's device-motion events read all three): the
    // device upright and tipped a little (m/s²), not moving.
    const readings = { 'accelerometer': { x: 2, y: 9, z: 3 }, 'linear-acceleration': { x: 0, y: 0, z: 0 },
                       'gyroscope': { x: 0, y: 0, z: 0 } };
    for (const [type, xyz] of Object.entries(readings)) {
      const on = await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
      if (on.error) failures.push(`no ${type} to emulate: ${on.error.message}`);
      await cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz } });
    }
    for (const phase of ['save', 'read-back']) {
      reports.length = 0;
      await cdp.send('Page.navigate', { url: `${base}/seams.html?phase=${phase}&report=/check/report` });
      const r = await expect('seams');
      for (const line of r.log) console.log(`web check seams (${phase}): ${line.replace(/^seam check: /, '')}`);
      if (r.code !== 0) failures.push(`${r.code} seam checks failed (${phase})`);
    }
  }, failures);
  return failures;
}

// A phone on a mobile network as a player has it: 390x844 at three device pixels, the CPU four
// times slower, emulated 4G. Measures what goes over the wire before the first frame, the time
// to it and the ride's frame intervals; hides the tab during the ride (the sound must stop and
// the ride wait under the pause panel), reloads without a network (the service worker plays
// it) and asks Chromium whether the page can be installed.
const PHONE = [390, 844];
const PHONE_GOALS = { wireBytes: 2.5e6, firstFrameMs: 5000 };
// Times depend on how busy the machine is, so a missed time goal fails the check only when
// asked (--time-goals, or TRELVEX_WEB_TIME_GOALS=1); otherwise it is printed as missed. The
// bytes on the wire are the page's own and always count.
const TIME_GOALS = process.argv.includes('--time-goals') || process.env.TRELVEX_WEB_TIME_GOALS === '1';
function missedTime(failures, text) {
  if (TIME_GOALS) failures.push(text);
  else console.log(`web check: time goal missed (reported, not failed; --time-goals fails it): ${text}`);
}
const NETWORK_4G = { offline: false, latency: 170, downloadThroughput: 9e6 / 8,
                     uploadThroughput: 9e6 / 8, connectionType: 'cellular4g' };
const RIDE_MEASURE = [7 * 60, 10 * 60];  // game frames of the ride whose intervals count
const HIDE_AT_FRAME = 10.5 * 60;
const phoneRide = {
  events: [
    ...firstLevel.events.filter((e) => e.t <= 6.0),
    { t: 11.2, type: 'screenshot', file: '/shots/paused.png' },
    // Only there when the hidden tab paused the ride: a missing button ends the run badly.
    { t: 11.5, type: 'press', name: 'InGamePauseResumeBtn' },
    { t: 13.0, type: 'screenshot', file: '/shots/ride-after-pause.png' },
  ],
};
scripts['/check/phone.json'] = phoneRide;
// The settings' full-screen switch; the browser goes full screen at the player's next touch.
scripts['/check/fullscreen.json'] = { events: [
  { t: 1.0, type: 'press', name: 'SettingsBtn' },
  { t: 2.0, type: 'press', name: 'FullscreenBtn' },
] };
const PHONE_FRAMES = 13.5 * 60;

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
};

async function checkPhone(base) {
  const failures = [];
  await withBrowser(PHONE, async (cdp) => {
    const untilFrame = async (frame, limitMs = PHASE_LIMIT_MS) => {
      const deadline = Date.now() + limitMs;
      while (Date.now() < deadline) {
        if ((await cdp.evaluate('(window.Module && Module.framesRun) || 0')) >= frame) return true;
        await new Promise((r) => setTimeout(r, 50));
      }
      return false;
    };
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', NETWORK_4G);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    let wire = 0;
    cdp.on('Network.loadingFinished', (p) => { wire += p.encodedDataLength; });
    reports.length = 0;
    await cdp.send('Page.navigate', {
      url: `${base}/index.html?script=/check/phone.json&report=/check/report` +
           `&args=${encodeURIComponent(`--fixed-frames --frames ${PHONE_FRAMES}`)}` });
    const first = await expect('first-frame');
    const wireBefore = wire;
    const timeline = await cdp.evaluate(`(function () {
      var arrived = {};
      performance.getEntriesByType('resource').forEach(function (e) {
        var name = e.name.replace(/^.*\\//, '').replace(/\\?.*$/, '');
        if (/^trelvex\\.(js|wasm|data)$/.test(name)) arrived[name] = Math.round(e.responseEnd);
      });
      arrived.runtime = Math.round(window.trelvexRuntimeMs || 0);
      return arrived;
    })()`);
    // The ride's frames, as the browser paces them (one game frame per animation frame).
    await cdp.evaluate(`(function () {
      window.trelvexIntervals = [];
      var last = null;
      function frame(t) {
        var n = Module.framesRun || 0;
        if (n >= ${RIDE_MEASURE[0]}) {
          if (last !== null) trelvexIntervals.push(t - last);
          last = t;
        }
        if (n < ${RIDE_MEASURE[1]}) requestAnimationFrame(frame);
      }
      requestAnimationFrame(frame);
    })()`);
    if (!(await untilFrame(HIDE_AT_FRAME))) failures.push('the ride did not reach the hidden-tab moment');
    const intervals = (await cdp.evaluate('window.trelvexIntervals')) || [];
    const shot = async (name) => {
      const r = await cdp.send('Page.captureScreenshot', { format: 'png' });
      if (shotsDir && r.result) {
        fs.mkdirSync(shotsDir, { recursive: true });
        fs.writeFileSync(path.join(shotsDir, name), Buffer.from(r.result.data, 'base64'));
      }
    };
    await shot('phone-portrait-ride.png');

    // Another tab in front: this one is hidden.
    const framesBefore = await cdp.evaluate('Module.framesRun');
    const other = await cdp.send('Target.createTarget', { url: 'about:blank' });
    await new Promise((r) => setTimeout(r, 1500));
    const hidden = await cdp.evaluate(`({ visibility: document.visibilityState,
      sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
      frames: Module.framesRun })`);
    await cdp.send('Target.activateTarget', { targetId: cdp.targetId });
    await cdp.send('Target.closeTarget', { targetId: other.result.targetId });
    if (hidden.visibility !== 'hidden') failures.push(`the tab was ${hidden.visibility}, not hidden`);
    if (hidden.sound === 'running') failures.push('the sound played on in the hidden tab');
    const back = await expect('exit');
    if (back.code !== 0) {
      failures.push(`the ride ended with code ${back.code} (after the hidden tab no pause panel ` +
                    'waited for the player)');
    }
    saveShots(back, PHONE);

    // Offline: the worker that the first visit installed serves the page, and the game plays.
    const worker = await cdp.evaluate(`navigator.serviceWorker.ready.then(function () {
      return !!navigator.serviceWorker.controller || 'no controller'; })`);
    const install = await cdp.send('Page.getInstallabilityErrors');
    const errors = (install.result && install.result.installabilityErrors) || [];
    for (const e of errors) failures.push(`not installable: ${e.errorId}`);
    await cdp.send('Network.emulateNetworkConditions', { ...NETWORK_4G, offline: true });
    await cdp.send('Page.navigate', { url: `${base}/index.html` });
    const plays = await untilFrame(120, 60000);
    const offline = await cdp.evaluate('({ first: window.trelvexFirstFrameMs || null, frames: (window.Module && Module.framesRun) || 0 })');
    if (!plays) failures.push(`the offline reload did not play (worker: ${worker}, first frame ` +
                              `${offline && offline.first}, ${offline && offline.frames} frames)`);
    await cdp.send('Network.emulateNetworkConditions', { ...NETWORK_4G, offline: false });

    // The full-screen switch of the settings screen, then a touch (the gesture the browser
    // waits for).
    await cdp.send('Page.navigate', {
      url: `${base}/index.html?script=/check/fullscreen.json&args=${encodeURIComponent('--fixed-frames')}` });
    await untilFrame(3 * 60, 60000);
    const centre = { x: PHONE[0] / 2, y: 60 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [centre] });
    await new Promise((r) => setTimeout(r, 100));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await new Promise((r) => setTimeout(r, 1000));
    const fullscreen = await cdp.evaluate('!!document.fullscreenElement');
    if (!fullscreen) failures.push('the settings\' full-screen switch did not make the page full screen');

    // Landscape: the phone turned.
    await cdp.send('Emulation.setDeviceMetricsOverride',
                   { width: PHONE[1], height: PHONE[0], deviceScaleFactor: 3, mobile: true });
    await new Promise((r) => setTimeout(r, 1500));
    await shot('phone-landscape-menu.png');

    const median = percentile(intervals, 0.5);
    const p95 = percentile(intervals, 0.95);
    console.log(`web phone ${PHONE.join('x')} (3 device pixels, 4x CPU, 4G 9 Mbps 170 ms): ` +
                `${(wireBefore / 1e6).toFixed(2)} MB on the wire before the first frame ` +
                `(goal ${PHONE_GOALS.wireBytes / 1e6} MB), first frame ${first.firstFrameMs.toFixed(0)} ms ` +
                `(goal ${PHONE_GOALS.firstFrameMs} ms)`);
    console.log('web phone start: ' + Object.entries(timeline || {}).map(([k, v]) =>
      `${k === 'runtime' ? 'runtime ready' : k + ' arrived'} ${v} ms`).join(', '));
    console.log(`web phone ride: frame interval median ${median.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms ` +
                `(${intervals.length} frames)`);
    console.log(`web phone hidden tab: ${hidden.visibility}, sound ${hidden.sound}, ` +
                `${hidden.frames - framesBefore} frames while hidden; pause panel waited: ` +
                `${back.code === 0 ? 'yes' : 'no'}`);
    console.log(`web phone offline reload: ${plays ? 'plays' : 'does not play'} ` +
                `(first frame ${offline && offline.first ? offline.first.toFixed(0) + ' ms' : 'none'}); ` +
                `installability errors: ${errors.length ? errors.map((e) => e.errorId).join(', ') : 'none'}; ` +
                `full screen from the settings: ${fullscreen ? 'yes' : 'no'}`);
    if (wireBefore > PHONE_GOALS.wireBytes) failures.push(`${wireBefore} bytes before the first frame`);
    if (first.firstFrameMs > PHONE_GOALS.firstFrameMs) {
      missedTime(failures, `first frame after ${first.firstFrameMs} ms`);
    }
    if (!intervals.length) failures.push('no ride frames measured');
  }, failures);
  return failures;
}

// Only the start-up figure: the page loaded into a fresh profile, then again from its cache.
async function startup(base) {
  const failures = [];
  await withBrowser([1024, 768], async (cdp) => {
    const times = [];
    for (let i = 0; i < 2; ++i) {
      reports.length = 0;
      await cdp.send('Page.navigate', { url: `${base}/index.html?report=/check/report` });
      times.push((await expect('first-frame')).firstFrameMs);
    }
    const verdict = times[1] <= 3000 ? 'within' : 'OVER';
    console.log(`web start: first frame ${times[0].toFixed(0)} ms (fresh profile), ` +
                `${times[1].toFixed(0)} ms (warm cache; ${verdict} the 3 s budget)`);
  }, failures);
  return failures;
}

await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
let failed = 0;
if (args.includes('--startup')) {
  const failures = await startup(base);
  for (const f of failures) console.log(`web start: FAILED: ${f}`);
  server.close();
  process.exit(failures.length ? 1 : 0);
}
if (!args.includes('--no-seams')) {
  const failures = await checkSeams(base);
  for (const f of failures) console.log(`web check seams: FAILED: ${f}`);
  failed += failures.length;
}
if (!args.includes('--no-phone')) {
  let failures = await checkPhone(base);
  // The start is CPU-bound four times over: a machine busy with other builds can push it past
  // the goal once; a second fresh run tells that from a slower page.
  if (failures.length && failures.every((f) => f.startsWith('first frame after'))) {
    console.log(`web phone: ${failures[0]}, over the goal: measuring once more`);
    failures = await checkPhone(base);
  }
  for (const f of failures) console.log(`web phone: FAILED: ${f}`);
  failed += failures.length;
}
if (args.includes('--only-phone')) sizes.length = 0;
for (const size of sizes) {
  const failures = await checkSize(base, size);
  for (const f of failures) console.log(`web check ${size[0]}x${size[1]}: FAILED: ${f}`);
  failed += failures.length;
}
server.close();
console.log(failed ? 'web check: FAILED' : 'web check: passed');
process.exit(failed ? 1 : 0);
