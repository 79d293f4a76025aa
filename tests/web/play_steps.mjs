// The browser test's play-through, written twice side by side so that the two cannot drift
// apart: as a headless input script for the desktop game (the reference screenshots) and as
// steps on the page. Coordinates are the game's design points (y upwards), which the page's
// CSS pixels at the test's 320 x 568 viewport are once y is turned round.

// Screens are shot this long after they arrive, when whatever enters has settled.
const kSettle = 1.5;

export function referenceScript() {
  return [
    {
      name: 'play',
      text: `
until scene 10         # the title
wait ${kSettle}
screenshot title
tap 85 284             # 开始
until scene 5          # the prologue
wait ${kSettle}
screenshot prologue
wait 1                 # the OK button comes after two seconds
tap 160 134            # OK
until scene 5          # the play scene
until quiz 10          # the opening
wait ${kSettle}
screenshot opening
key 2                  # option A: get up (page 1)
until quiz 5
wait ${kSettle}
screenshot page_1
key 1                  # option B: switch on the computer first (page 3): it blows up
until gameover 5
until scene 5          # the result after a game over
wait ${kSettle}
screenshot gameover
tap 240 186            # 重试
until scene 5          # the play scene again
until quiz 10
wait ${kSettle}
screenshot retry
quit
`,
    },
    {
      // The same progress, a new start: the contents show the pages read.
      name: 'again',
      text: `
until scene 10         # the title
wait 1
tap 235 284            # 继续
until scene 5          # the table of contents
wait ${kSettle}
screenshot contents
quit
`,
    },
  ];
}

export async function playSteps(p) {
  await p.until({ev: 'scene', name: 'TitleScene'});
  await p.wait(kSettle);
  await p.screenshot('title');
  // The title holds taps until the rest of the game has downloaded.
  await p.restArrived();
  await p.tap(85, 284);
  await p.until({ev: 'scene', name: 'InitScene'});
  await p.wait(kSettle);
  await p.screenshot('prologue');
  await p.wait(1);
  await p.tap(160, 134);
  await p.until({ev: 'scene', name: 'PlayScene'});
  await p.until({ev: 'quiz', situation: 'start', page: 99});
  await p.wait(kSettle);
  await p.screenshot('opening');
  // A page waiting for the player asks the browser for no frames at all.
  const frames = await p.framesDuring(1.0);
  p.expect(frames <= 2, `a page waiting for a choice asked for ${frames} animation frames in 1 s`);
  await p.key('2');
  await p.until({ev: 'quiz', situation: 'start', page: 1});
  await p.wait(kSettle);
  await p.screenshot('page_1');
  await p.key('1');
  await p.until({ev: 'gameover', situation: 'start', page: 3});
  await p.until({ev: 'scene', name: 'ResultGameOverScene'});
  await p.wait(kSettle);
  await p.screenshot('gameover');
  await p.tap(240, 186);
  await p.until({ev: 'scene', name: 'PlayScene'});
  await p.until({ev: 'quiz', situation: 'start', page: 99});
  await p.wait(kSettle);
  await p.screenshot('retry');

  // The progress is written back to IndexedDB after each save; a reload reads it back.
  await p.wait(1.0);
  await p.reload();
  await p.until({ev: 'scene', name: 'TitleScene'});
  await p.wait(1);
  await p.restArrived();
  await p.tap(235, 284);
  await p.until({ev: 'scene', name: 'MokujiScene'});
  await p.wait(kSettle);
  await p.screenshot('contents');
}
