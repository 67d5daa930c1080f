// The whole game in headless Chromium at a phone's size, from the title to the ending, every tap
// of the walkthrough a real touch (CDP) that must land on the target the script names; at the end
// the saved milestones are the walkthrough's, every one acknowledged by IndexedDB.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support.js');
const p = require('./player.js');

const WALKTHROUGH = path.resolve(__dirname, '../scripts/walkthrough.txt');

test('the walkthrough played by touch from the title to the ending', async (t) => {
  const server = await s.serve();
  // Software WebGL would spend minutes on pictures no one checks, the title's among them; the
  // touches do not need them: the page never draws.
  const run = await s.open(server, s.newProfile(), {drawn: false, deviceScaleFactor: 2});
  t.after(async () => { await run.browser.close(); await server.stop(); });

  const {taps, covered} = await p.play(run.page, run.cdp, p.commands(WALKTHROUGH));
  assert.ok(taps > 500, `${taps} taps`);
  // The walkthrough closes the big banner right after the sponsor button shows it, as a player
  // would: from then on every target must be in reach of a finger.
  assert.deepStrictEqual([...new Set(covered)], [], 'targets under a banner, out of a finger\'s reach');
  assert.ok(await p.live(run.page, 'Conti'), 'back at the title, the saved game is offered');

  await p.saved(run.page);
  const expected = [...new Set(fs.readFileSync(WALKTHROUGH, 'utf8').split('\n')
                                   .map((l) => l.trim().match(/^expect key (\S+)$/))
                                   .filter(Boolean).map((m) => m[1]))].sort();
  assert.deepStrictEqual((await p.storedKeys(run.page)).sort(), expected);
});
