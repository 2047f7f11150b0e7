// A host folder as a drive of DOSBox-X: its files into the emulator's
// in-memory file system (folder <LETTER> of its current directory) and
// what the run left there back into the host folder.
"use strict";
const fs = require("fs");
const path = require("path");

// Files DOSBox-X keeps beside a file whose DOS attributes were changed; they
// are the emulator's book-keeping, not the program's files.
const kAttributeFile = /^\.DBLOCALFILE_ATR_/i;

// The files and the folders (also empty ones) under dir, as relative paths.
function hostEntries(dir, prefix = "", found = { files: [], folders: [] }) {
  for (const entry of fs.readdirSync(path.join(dir, prefix), { withFileTypes: true })) {
    const rel = path.join(prefix, entry.name);
    if (entry.isDirectory()) {
      found.folders.push(rel);
      hostEntries(dir, rel, found);
    } else if (entry.isFile()) {
      found.files.push(rel);
    }
  }
  return found;
}

function files(drive) {
  const entries = hostEntries(drive.dir);
  drive.initial = entries.files;
  drive.folders = entries.folders;
  return drive.initial.map((rel) => ({
    path: `${drive.letter}/${rel}`,
    contents: new Uint8Array(fs.readFileSync(path.join(drive.dir, rel))),
  }));
}

// The drive's folders, and each file's host mode and time (DOS reports the
// file's time; the package stamps them with the time of the run).
function prepare(FS, drive) {
  const root = `${FS.cwd()}/${drive.letter}`;
  FS.mkdirTree(root);
  for (const rel of drive.folders) FS.mkdirTree(`${root}/${rel}`);
  for (const rel of drive.initial) {
    const stat = fs.statSync(path.join(drive.dir, rel));
    FS.utime(`${root}/${rel}`, stat.atimeMs, stat.mtimeMs);
    FS.chmod(`${root}/${rel}`, stat.mode & 0o777);
  }
}

function emulatorFiles(FS, root, prefix = "") {
  const found = new Map();
  for (const name of FS.readdir(`${root}/${prefix}`)) {
    if (name === "." || name === "..") continue;
    const rel = prefix ? `${prefix}/${name}` : name;
    const stat = FS.stat(`${root}/${rel}`);
    if (FS.isDir(stat.mode)) {
      found.set(rel, { dir: true });
      for (const [inner, node] of emulatorFiles(FS, root, rel)) found.set(inner, node);
    } else {
      found.set(rel, { dir: false, mode: stat.mode & 0o777, mtime: stat.mtime });
    }
  }
  return found;
}

function changed(hostPath, contents) {
  try {
    return !fs.readFileSync(hostPath).equals(Buffer.from(contents));
  } catch (error) {
    return true;
  }
}

// New and changed files are written (a read-only one made writable for that
// and given its mode again), files gone from the drive are removed.
function writeBack(FS, drive, note) {
  const root = `${FS.cwd()}/${drive.letter}`;
  const left = emulatorFiles(FS, root);
  for (const [rel, node] of left) {
    const hostPath = path.join(drive.dir, rel);
    if (node.dir) { fs.mkdirSync(hostPath, { recursive: true }); continue; }
    if (kAttributeFile.test(path.basename(rel))) { note(`not copied back: ${rel}`); continue; }
    const contents = FS.readFile(`${root}/${rel}`);
    if (changed(hostPath, contents)) {
      if (fs.existsSync(hostPath)) fs.chmodSync(hostPath, 0o644);
      fs.writeFileSync(hostPath, contents);
      fs.utimesSync(hostPath, new Date(node.mtime), new Date(node.mtime));
    }
    if (!drive.initial.includes(rel) || (fs.statSync(hostPath).mode & 0o777) !== node.mode) {
      if (drive.initial.includes(rel)) fs.chmodSync(hostPath, node.mode);
    }
  }
  for (const rel of drive.initial) {
    if (!left.has(rel)) fs.rmSync(path.join(drive.dir, rel), { force: true });
  }
}

module.exports = { files, prepare, writeBack };
