// The settings panel's progress file in the browser, by touch: "Export progress" downloads the
// saved keys as a file, a damaged file picked for "Import progress" is refused with the progress
// left as it was, and the exported file picked again brings its keys back and the title.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('./support.js');
const p = require('./player.js');

const WALKTHROUGH = path.resolve(__dirname, '../scripts/walkthrough.txt');

async function waitForFile(file, timeoutMs = 10000) {
  const start = Date.now();
  while (!fs.existsSync(file)) {
    if (Date.now() - start > timeoutMs) throw new Error(`no download ${file}`);
    await new Promise((r) => setTimeout(r, 50));
  }
  return fs.readFileSync(file, 'utf8');
}

// Touches "Import progress" and answers the page's file picker with `file`.
async function importFile(run, file) {
  const [chooser] = await Promise.all([run.page.waitForFileChooser({timeout: 10000}),
                                       p.play(run.page, run.cdp, [['tap', 'ProgressImport']])]);
  await chooser.accept([file]);
}

test('progress exported by touch and imported again; a damaged file changes nothing', async (t) => {
  const server = await s.serve();
  const run = await s.open(server, s.newProfile(), {drawn: false});
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'se-web-downloads-'));
  t.after(async () => {
    await run.browser.close();
    await server.stop();
    fs.rmSync(downloads, {recursive: true, force: true});
  });
  await run.cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});

  // Into play up to the first milestone, then the menu's settings panel.
  const cmds = p.commands(WALKTHROUGH);
  const milestone = cmds.findIndex((c) => c[0] === 'tap' && c[1] === 'ChokeL');
  await p.play(run.page, run.cdp, cmds.slice(0, milestone + 1));
  await p.saved(run.page);
  await p.play(run.page, run.cdp, [['tap', 'MenuButton'], ['tap', 'MenuMore']]);
  const exported = (await p.storedKeys(run.page)).sort();
  assert.ok(exported.includes('doesHaveChoke'), exported.join(', '));

  await p.play(run.page, run.cdp, [['tap', 'ProgressExport']]);
  const file = path.join(downloads, 'school-escape-progress.txt');
  const text = await waitForFile(file);
  assert.match(text, /^school-escape progress 1\ngame School\n/);
  await s.waitForLine(run.lines, /progress file: exported/);

  // Played on past the export; a damaged copy of it is refused and nothing changes.
  await p.call(run.page, 'se_test_store_write', null, ['string'], ['doesHaveHammer']);
  await p.saved(run.page);
  const before = (await p.storedKeys(run.page)).sort();
  const damaged = path.join(downloads, 'damaged.txt');
  fs.writeFileSync(damaged, text.replace('doesHaveChoke', 'doesHaveChoko'));
  await importFile(run, damaged);
  await s.waitForLine(run.lines, /progress file: not imported: .*checksum/);
  assert.deepStrictEqual((await p.storedKeys(run.page)).sort(), before);
  assert.ok(await p.live(run.page, 'ProgressImport'), 'still in the settings panel');

  // The export itself brings back exactly its keys, and the title with Continue.
  await importFile(run, file);
  await s.waitForLine(run.lines, /progress file: imported/);
  await p.saved(run.page);
  assert.deepStrictEqual((await p.storedKeys(run.page)).sort(), exported);
  // The import reloads the scene on the page's next frame, which a busy machine may draw late.
  const deadline = Date.now() + 10000;
  while (!(await p.live(run.page, 'Conti')) && Date.now() < deadline)
    await new Promise((resolve) => setTimeout(resolve, 100));
  assert.ok(await p.live(run.page, 'Conti'), 'back at the title, Continue offered');
});
