// DOSBox-X says nothing when it refuses a configuration value (it keeps the
// one it had): the run writes the configuration in force to a file
// (CONFIG -WC) before anything else, and the runner compares it with what
// the configuration files asked for.
"use strict";

// Where CONFIG -WC puts a file named without a folder.
const kConfigFolder = "/home/web_user/.config/dosbox-x";
const kWritten = "inforce.conf";
const kCommand = `config -wc ${kWritten}`;

function parse(text) {
  const values = new Map();
  let section = null;
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (line === "" || line.startsWith("#")) continue;
    const header = /^\[(.+)\]$/.exec(line);
    if (header) { section = header[1].toLowerCase(); continue; }
    const pair = /^([^=]+?)\s*=\s*(.*)$/.exec(line);
    if (section && pair) values.set(`${section} ${pair[1].toLowerCase()}`, pair[2]);
  }
  return values;
}

function normal(text) {
  return text.trim().replace(/\s+/g, " ").toLowerCase();
}

// The settings not in force as set, as messages.
function refused(FS, settings) {
  let text;
  try {
    text = FS.readFile(`${kConfigFolder}/${kWritten}`, { encoding: "utf8" });
  } catch (error) {
    return [`DOSBox-X did not write the configuration in force (${kCommand})`];
  }
  const inForce = parse(text);
  const problems = [];
  for (const { section, key, value } of settings) {
    const held = inForce.get(`${section} ${key}`);
    if (held === undefined) problems.push(`[${section}] ${key} is not a setting of DOSBox-X`);
    else if (normal(held) !== normal(value)) {
      problems.push(`[${section}] ${key}=${value} was refused: it is "${held}"`);
    }
  }
  return problems;
}

module.exports = { kConfigFolder, kCommand, refused };
