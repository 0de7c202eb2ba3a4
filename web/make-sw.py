#!/usr/bin/env python3
"""Writes the service worker of a browser build: the template with the build's files and a cache
name made from their contents.
    make-sw.py TEMPLATE BUILD_DIR OUT"""
import hashlib
import json
import os
import sys

FILES = ["index.html", "shell.js", "timberstrike.js", "timberstrike.wasm", "timberstrike.data",
         "synth-worker.js", "timberstrike_synth.js", "timberstrike_synth.wasm",
         "raster-worker.js", "timberstrike_raster.js", "timberstrike_raster.wasm",
         "manifest.webmanifest", "icon-192.png", "icon-512.png"]


def main():
    template, build, out = sys.argv[1:4]
    digest = hashlib.sha256()
    for name in FILES:
        with open(os.path.join(build, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    text = open(template, encoding="utf-8").read()
    text = text.replace("@BUILD@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(["./"] + FILES))
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
