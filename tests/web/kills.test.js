// The browser killed right after an acknowledged milestone keeps it, every time: the whole
// browser (every process at once, no unload, no shutdown), then a relaunch on the same profile
// must find every milestone acknowledged before any kill. Three profiles are killed side by side,
// each its own browser and its own chain of kills, so the 30 kills take a third of the time.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const s = require('./support.js');
const p = require('./player.js');

const CHAINS = 3;
const KILLS_PER_CHAIN = 10;

async function killChain(server, chain) {
  const profile = s.newProfile();
  const acknowledged = [];
  for (let i = 0; i <= KILLS_PER_CHAIN; ++i) {
    const run = await s.open(server, profile, {drawn: false});
    const kept = await p.storedKeys(run.page);
    const lost = acknowledged.filter((k) => !kept.includes(k));
    if (i === KILLS_PER_CHAIN || lost.length) {
      await run.browser.close();
      assert.deepStrictEqual(lost, [], `profile ${chain}, after kill ${i}`);
      return i;
    }
    const key = `doesHaveKillTest${chain}x${i}`;
    await p.call(run.page, 'se_test_store_write', null, ['string'], [key]);
    await s.waitForLine(run.lines, new RegExp(`store: write \\d+ ${key} = true`), 5000);
    acknowledged.push(key);
    await s.killHard(run.browser);
  }
}

test(`the browser killed ${CHAINS * KILLS_PER_CHAIN} times right after an acknowledged milestone loses none`, async (t) => {
  const server = await s.serve();
  t.after(() => server.stop());
  const chains = Array.from({length: CHAINS}, (_, c) => killChain(server, c));
  const kills = await Promise.all(chains);
  assert.strictEqual(kills.reduce((a, b) => a + b, 0), CHAINS * KILLS_PER_CHAIN);
});
