// Compares two screenshots inside the browser (its own PNG decoder, no library here), both at
// the smaller one's size. A pixel differs when no pixel of the reference within one pixel of it
// is close in every channel: the browser draws with WebGL, which places an edge that falls
// between two pixels by filtering, where the headless game's software renderer rounds it, so
// outlines may sit one pixel apart; a wrong picture, text or colour still differs in every
// pixel it covers. Writes a picture of the differing pixels.
import fs from 'node:fs';

const kChannelTolerance = 40;

export async function comparePictures(page, shotFile, referenceFile, diffFile) {
  const shot = fs.readFileSync(shotFile).toString('base64');
  const reference = fs.readFileSync(referenceFile).toString('base64');
  const result = await page.evaluate(async (a, b, tolerance) => {
    const decode = async (data) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      return createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    };
    const [first, second] = await Promise.all([decode(a), decode(b)]);
    // At the smaller of the two sizes: a page on a plain screen draws at half the reference's.
    const width = Math.min(first.width, second.width);
    const height = Math.min(first.height, second.height);
    const pixels = (bitmap) => {
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(bitmap, 0, 0, width, height);
      return context.getImageData(0, 0, width, height).data;
    };
    const p = pixels(first);
    const q = pixels(second);
    const diff = new OffscreenCanvas(width, height);
    const diffContext = diff.getContext('2d');
    const marks = diffContext.createImageData(width, height);
    let differing = 0;
    const close = (i, j) => Math.abs(p[i] - q[j]) <= tolerance &&
        Math.abs(p[i + 1] - q[j + 1]) <= tolerance && Math.abs(p[i + 2] - q[j + 2]) <= tolerance;
    const matches = (x, y) => {
      const i = (y * width + x) * 4;
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const nx = x + dx;
          const ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < width && ny < height && close(i, (ny * width + nx) * 4)) {
            return true;
          }
        }
      }
      return false;
    };
    for (let i = 0; i < p.length; i += 4) {
      const bad = !matches((i / 4) % width, Math.floor(i / 4 / width));
      if (bad) differing += 1;
      marks.data[i] = bad ? 255 : q[i] / 3;
      marks.data[i + 1] = bad ? 0 : q[i + 1] / 3;
      marks.data[i + 2] = bad ? 0 : q[i + 2] / 3;
      marks.data[i + 3] = 255;
    }
    diffContext.putImageData(marks, 0, 0);
    const blob = await diff.convertToBlob({type: 'image/png'});
    const diffBytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (const byte of diffBytes) binary += String.fromCharCode(byte);
    return {share: differing / (width * height), diff: btoa(binary),
            sizes: [first.width, first.height, second.width, second.height]};
  }, shot, reference, kChannelTolerance);
  fs.writeFileSync(diffFile, Buffer.from(result.diff, 'base64'));
  return {share: result.share, sizes: result.sizes};
}
