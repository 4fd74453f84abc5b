// The last build step of the page (web/Page.cmake): names this build's files with one version
// (a hash of what the player downloads), so browsers may keep them for a year and the service
// worker knows when to fetch anew; writes the page, the worker and the manifest; and
// compresses every file a browser fetches, gzip and Brotli beside the original, once per
// content (web/serve.mjs and deploy/nginx-game.conf send them).
//
//   node web/finish.mjs SOURCE_WEB_DIR SITE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [source, site] = process.argv.slice(2).map((p) => path.resolve(p));
const read = (name) => fs.readFileSync(path.join(site, name));

// What the page fetches, in the order it needs them; all of it is kept for offline play.
const downloads = ['trelvex.js', 'trelvex.wasm', 'trelvex.data', 'trelvex-levels.js',
                   'trelvex-levels.data'];
const hash = crypto.createHash('sha256');
for (const name of downloads) hash.update(read(name));
for (const name of fs.readdirSync(source)) {
  if (/^(index\.html|page\.js|sw\.js|manifest\.webmanifest)$/.test(name)) {
    hash.update(fs.readFileSync(path.join(source, name)));
  }
}
const version = hash.digest('hex').slice(0, 12);

const icons = fs.readdirSync(site).filter((n) => /^icon-\d+\.png$/.test(n)).sort();
const dataBytes = fs.statSync(path.join(site, 'trelvex.data')).size;
const stamp = (text) => text.replaceAll('@VERSION@', version)
  .replaceAll('@DATA_BYTES@', String(dataBytes))
  .replaceAll('@FILES@', JSON.stringify(['./', 'manifest.webmanifest', ...icons,
                                         `page.js?v=${version}`, ...downloads.map((n) => `${n}?v=${version}`)]));
for (const name of ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest']) {
  const from = path.join(source, name);
  if (fs.existsSync(from)) fs.writeFileSync(path.join(site, name), stamp(fs.readFileSync(from, 'utf8')));
}

// Compressed once per content: Brotli at its best takes a while on the data package.
const stampFile = path.join(site, '.compressed.json');
const done = fs.existsSync(stampFile) ? JSON.parse(fs.readFileSync(stampFile, 'utf8')) : {};
// The game's page only: the seam check's page is built apart and served as it is.
const compressible = ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest', ...downloads]
  .filter((n) => fs.existsSync(path.join(site, n)));
for (const name of compressible) {
  const bytes = read(name);
  const digest = crypto.createHash('sha256').update(bytes).digest('hex');
  const file = path.join(site, name);
  if (done[name] === digest && fs.existsSync(file + '.br') && fs.existsSync(file + '.gz')) {
    // Still right for the rebuilt file: dated after it, as the servers require.
    const now = new Date();
    for (const copy of [file + '.br', file + '.gz']) fs.utimesSync(copy, now, now);
    continue;
  }
  fs.writeFileSync(file + '.gz', zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
  done[name] = digest;
}
fs.writeFileSync(stampFile, JSON.stringify(done, null, 1));
console.log(`web version: ${version}`);
