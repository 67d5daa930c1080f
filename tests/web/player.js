// Plays a game script (tests/scripts) in the page with real touches: each `tap` asks the page
// where a finger would touch the target and sends a touch there through the DevTools protocol,
// so it goes through the page's touch events, the letterbox and the hit test like a finger's.
// `wait` moves the game's clock as the script runner does; expectations are the script runner's
// business (the same scripts run under node) and are skipped here, except `restart`, which
// reloads the page.
'use strict';
const fs = require('node:fs');

function commands(file) {
  return fs.readFileSync(file, 'utf8').split('\n').map((l) => l.trim())
      .filter((l) => l && !l.startsWith('#')).map((l) => l.split(/\s+/));
}

async function call(page, name, ret, types, args) {
  return page.evaluate((n, r, t, a) => Module.ccall(n, r, t, a), name, ret, types, args);
}

async function point(page, fn, types, args, what) {
  const text = await call(page, fn, 'string', types, args);
  if (text.startsWith('!')) throw new Error(`cannot touch ${what}: ${text.slice(1)}`);
  const [x, y] = text.split(' ').map(Number);
  return {x, y};
}

async function touch(cdp, {x, y}) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function lastTap(page) {
  const [count, ...name] = (await call(page, 'se_test_last_tap', 'string', [], [])).split(' ');
  return {count: Number(count), hit: name.join(' ')};
}

// A touch that the game must take as one tap, landing on `target` when one is given ("" for
// nothing): a touch
// that a banner, a panel or a turn still running swallows fails here, where it went wrong.
async function touchAndCheck(page, cdp, at, target) {
  const before = await lastTap(page);
  await touch(cdp, at);
  const after = await lastTap(page);
  if (after.count !== before.count + 1)
    throw new Error(`the touch at ${at.x.toFixed(1)} ${at.y.toFixed(1)} was not taken as a tap`);
  if (target !== undefined && after.hit !== target)
    throw new Error(`the touch at ${at.x.toFixed(1)} ${at.y.toFixed(1)} hit "${after.hit}"`);
}

// Resolves once every change the game made is acknowledged by IndexedDB.
async function saved(page, timeoutMs = 5000) {
  await page.waitForFunction(() => Module.ccall('se_test_unsaved', 'number', [], []) === 0,
                             {timeout: timeoutMs, polling: 10});
}

// Taps the named target with a finger; one that an ad banner covers whole cannot be touched: it is
// tapped as the script runner taps it and named in `covered`, so that the test reports what a
// player could not reach.
async function tapTarget(page, cdp, name, covered) {
  const where = await call(page, 'se_test_point', 'string', ['string'], [name]);
  if (where === '!it lies under an ad banner') {
    covered.push(name);
    await call(page, 'se_test_tap_direct', 'number', ['string'], [name]);
    return;
  }
  await touchAndCheck(page, cdp, await point(page, 'se_test_point', ['string'], [name], name), name);
}

// Runs the commands; `onRestart` reloads the page and returns the new page state.
async function play(page, cdp, cmds, {onRestart} = {}) {
  let taps = 0;
  const covered = [];
  for (const [index, [cmd, ...args]] of cmds.entries()) {
    try {
      if (cmd === 'tap') {
        await tapTarget(page, cdp, args[0], covered);
        ++taps;
      } else if (cmd === 'tap-at') {
        // A finger touches what lies at the point where it can be seen: the point itself, or a
        // part of the same target outside a banner that covers the point.
        const [x, y] = args.map(Number);
        const where = await call(page, 'se_test_point_at', 'string', ['number', 'number'], [x, y]);
        if (where === '!it lies under an ad banner') {
          covered.push(args.join(' '));
          await call(page, 'se_test_tap_direct_at', null, ['number', 'number'], [x, y]);
        } else {
          if (where.startsWith('!')) throw new Error(`cannot touch ${args.join(' ')}: ${where.slice(1)}`);
          const [target, at] = where.split('|');
          const [cx, cy] = at.split(' ').map(Number);
          await touchAndCheck(page, cdp, {x: cx, y: cy}, target);
        }
        ++taps;
      } else if (cmd === 'slider') {
        await touch(cdp, await point(page, 'se_test_slider_point', ['string', 'number'],
                                     [args[0], Number(args[1])], args[0]));
      } else if (cmd === 'wait') {
        await call(page, 'se_test_advance', null, ['number'], [Number(args[0])]);
      } else if (cmd === 'frames') {
        await call(page, 'se_test_advance', null, ['number'], [Number(args[0]) / 60]);
      } else if (cmd === 'settle') {
        if (!(await call(page, 'se_test_settle', 'number', ['number'], [600])))
          throw new Error('calls still pending after settle');
      } else if (cmd === 'store') {
        await call(page, 'se_test_store_write', null, ['string'], [args[0]]);
      } else if (cmd === 'restart') {
        if (!onRestart) throw new Error('the script restarts the app, and nothing reloads the page');
        ({page, cdp} = await onRestart(page));
      }
    } catch (e) {
      e.message = `command ${index + 1} (${cmd} ${args.join(' ')}): ${e.message}`;
      throw e;
    }
  }
  return {page, cdp, taps, covered};
}

// Lets the drawing go (se_test_hold_drawing) and resolves once the page has drawn a picture.
async function drawn(page, timeoutMs = 15000) {
  const frames = await page.evaluate(() => Module.seFramesDrawn || 0);
  await call(page, 'se_test_hold_drawing', null, ['number'], [0]);
  await page.waitForFunction((n) => Module.seFramesDrawn > n, {timeout: timeoutMs, polling: 20}, frames);
}

async function live(page, name) {
  return (await call(page, 'se_test_live', 'number', ['string'], [name])) === 1;
}

async function storedKeys(page) {
  return (await call(page, 'se_test_keys', 'string', [], [])).split('\n').filter(Boolean);
}

module.exports = {commands, call, touch, saved, play, drawn, live, storedKeys};
