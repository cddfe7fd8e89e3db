// The browser build played in headless chromium as a player plays it: mouse clicks
// and touches on the page, each step photographed into build-web/test-screenshots/.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {GamePage, repository, serveSite, sleep, startBrowser} from './site.js';

// Where the screens put what the tests press, as shares of the 9:16 frame (y down).
const LETS_GO = [0.5, 0.724];
const GOT_IT = [0.676, 0.38];
const MIDDLE = [0.5, 0.5];
const DRESSING_ROOM = [0.5, 0.833];
const BAG = [0.815, 0.245];
const BUY_BAG = [0.5, 0.6];

let site, browser;
before(async () => {
  site = await serveSite();
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

// The tutorial run: every stop waits for the lesson's gesture, a fresh press answers a
// tap stop and starts the charge, lifting answers the release.
async function playTheTutorial(game, press) {
  await game.waitFor(() => game.logged('"STARTED"'), 15000, 'LET\'S GO to start the tutorial run');
  await game.waitFor(async () => {
    await press();
    return game.logged('"FINISHED"');
  }, 150000, 'the tutorial run to reach its finish');
}

describe('a first visit played with the mouse', () => {
  let game;
  before(async () => { game = await GamePage.open(browser, site.url); });
  after(async () => { await game?.close(); });

  it('shows HOW TO PLAY, silent until the first tap, and plays the tutorial run to its finish', async () => {
    await sleep(3500);  // the splash, then the popup grows in
    await game.screenshot('web-1-how-to-play');
    await game.click(...LETS_GO);
    // What the speakers got from the tap on.
    await game.page.evaluate(() => { window.halvernLoudest = 0; });
    await game.waitFor(async () => (await game.page.evaluate(() => window.halvernLoudest)) > 0.01, 10000,
                       'sound after the first tap');
    let photographed = false;
    await playTheTutorial(game, async () => {
      await game.press(...MIDDLE, 1600);
      if (!photographed) await game.screenshot('web-2-tutorial-run');
      photographed = true;
      await sleep(400);
    });
  });

  it('goes on from the tutorial to the menu, an attempt and its game over at 55 frames a second or more', async () => {
    await sleep(3000);
    await game.screenshot('web-3-tutorial-complete');
    await game.click(...GOT_IT);
    await sleep(2500);
    await game.screenshot('web-4-menu');
    await game.click(...MIDDLE);
    await sleep(1200);
    await game.screenshot('web-5-attempt');
    // The page's animation frames over windows of 2 s, the best of up to five: a
    // window the machine's other work slowed down is measured again, while the game's
    // own work a frame is reported beside it.
    let best = {frames: 0};
    for (let window = 0; window < 5 && best.frames < 55; ++window) {
      const rate = await game.frameRate(2000);
      console.log(`# animation frames: ${rate.frames.toFixed(1)}/s; the game's work a frame: ` +
                  `median ${rate.medianWorkMs.toFixed(2)} ms, slowest ${rate.slowestWorkMs.toFixed(2)} ms`);
      if (rate.frames > best.frames) best = rate;
    }
    assert.ok(best.frames >= 55, `animation frames a second during an attempt: ${best.frames}`);
    // Without a tap the athlete runs past the first mark and falls.
    await game.waitFor(() => game.logged('GAME_OVER_SCORE'), 60000, 'the attempt to end in a fall');
    await sleep(1500);
    await game.screenshot('web-6-game-over');
    await sleep(3500);  // the fresh scene
  });

  it('brings the progress back after a reload: no HOW TO PLAY again, the same coins', async () => {
    const coins = await game.coins();
    const owned = await game.page.evaluate(() => Module._halvern_owned_items());
    await game.load('reload');
    await sleep(3500);
    const measures = await game.measures();
    assert.ok(measures.restored >= 3, `files brought back from the browser's storage: ${measures.restored}`);
    assert.equal(await game.coins(), coins);
    assert.equal(await game.page.evaluate(() => Module._halvern_owned_items()), owned);
    await game.screenshot('web-7-after-reload');
  });

  it('opens the dressing room from the menu, and goes back with Escape and with the browser\'s back', async () => {
    const menu = await game.colourAt(0.5, 0.3);
    const menuMiddle = await game.colourAt(0.5, 0.45);
    await game.click(...DRESSING_ROOM);
    await sleep(2500);
    await game.screenshot('web-8-dressing-room');
    assert.notDeepEqual(await game.colourAt(0.5, 0.3), menu, 'the dressing room covers the menu');
    await game.page.keyboard.press('Escape');
    await sleep(1500);
    assert.deepEqual(await game.colourAt(0.5, 0.3), menu, 'Escape goes back to the menu');
    await game.page.goBack();  // on the menu, back asks whether to quit
    await sleep(1500);
    await game.screenshot('web-9-quit-question');
    assert.notDeepEqual(await game.colourAt(0.5, 0.45), menuMiddle, 'the quit question shows');
    await game.page.keyboard.press('Backspace');  // and back again closes it
    await sleep(1500);
  });

  it('plays an attempt of the second visit without the tutorial', async () => {
    // The menu shows at once: a tap starts an attempt, no popup takes it.
    await game.click(...MIDDLE);
    await game.waitFor(() => game.logged('GAME_OVER_SCORE'), 60000, 'an attempt of the second visit to end');
    const offered = (await game.file('analytics.jsonl')).split('PRE_STARTED').length - 1;
    assert.equal(offered, 1, 'the tutorial is offered on the first visit only');
  });
});

describe('a first visit played with touches', () => {
  it('answers taps and held fingers through the tutorial run', async () => {
    const game = await GamePage.open(browser, site.url, {width: 360, height: 640, scale: 2, touch: true});
    try {
      await sleep(3500);
      await game.screenshot('web-touch-1-how-to-play');
      await game.tap(...LETS_GO);
      let photographed = false;
      await playTheTutorial(game, async () => {
        const point = game.at(...MIDDLE);
        await game.page.touchscreen.touchStart(point.x, point.y);
        await sleep(1600);
        if (!photographed) await game.screenshot('web-touch-2-tutorial-run');
        photographed = true;
        await game.page.touchscreen.touchEnd();
        await sleep(400);
      });
      assert.equal(await game.page.evaluate(() => Module.pictureClass), 'HD');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});

describe('the frame at three canvas sizes', () => {
  for (const [width, height, pictureClass] of [[360, 640, 'HD'], [540, 960, 'HD'], [1080, 1920, 'HDR']]) {
    it(`fits a ${width}x${height} canvas with the ${pictureClass} pictures`, async () => {
      const game = await GamePage.open(browser, site.url, {width, height});
      try {
        await sleep(3500);
        await game.screenshot(`web-size-${width}x${height}`);
        assert.equal(await game.page.evaluate(() => Module.pictureClass), pictureClass);
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  }
});

describe('a bag bought and the page reloaded at a random moment', () => {
  it('keeps the progress whole each time: the coins paid and the item owned, or neither', async () => {
    // A player who has been through the tutorial, with coins for a few bags.
    const folder = mkdtempSync(join(tmpdir(), 'halvern-web-'));
    execFileSync(join(repository, 'build', 'bin', 'seed-progress'), [folder, '1000']);
    const files = readdirSync(folder).map((name) => [name, Array.from(readFileSync(join(folder, name)))]);
    rmSync(folder, {recursive: true});
    const context = await browser.createBrowserContext();
    await GamePage.store(context, site.url, files);
    const game = await GamePage.open(browser, site.url, {context});
    const owned = () => game.page.evaluate(() => Module._halvern_owned_items());
    try {
      await sleep(3500);
      assert.equal(await game.coins(), 1000);
      let bought = 0;
      for (let round = 0; round < 4; ++round) {
        const coins = await game.coins(), items = await owned();
        await game.click(...DRESSING_ROOM);
        await sleep(2500);
        await game.click(...BAG);
        await sleep(1500);
        await game.click(...BUY_BAG);
        // The first reload comes before the page's copy is due, the others anywhere.
        const delay = Math.floor(Math.random() * (round === 0 ? 250 : 2500));
        console.log(`# round ${round + 1}: the page reloads ${delay} ms after the bag is bought`);
        await sleep(delay);
        await game.load('reload');
        await sleep(3500);
        const paid = coins - await game.coins(), gained = await owned() - items;
        console.log(`#   ${paid} coins paid, ${gained} items gained`);
        assert.ok((paid === 0 && gained === 0) || (paid > 0 && gained === 1),
                  `after a reload ${delay} ms into a purchase: ${paid} coins paid, ${gained} items gained`);
        if (gained) {
          bought++;
          if (bought === 1) await game.screenshot('web-10-after-bag-reload');
        }
      }
      // The whole run, without a reload in the middle, buys one more for sure.
      const coins = await game.coins(), items = await owned();
      await game.click(...DRESSING_ROOM);
      await sleep(2500);
      await game.click(...BAG);
      await sleep(1500);
      await game.screenshot('web-11-bag');
      await game.click(...BUY_BAG);
      await sleep(4000);
      await game.screenshot('web-12-bag-opened');
      await game.load('reload');
      await sleep(3500);
      assert.equal(await owned(), items + 1, 'a purchase left to finish is there after a reload');
      assert.ok(await game.coins() < coins, 'and it is paid for');
    } finally {
      await game.close();
    }
  });
});
