#!/usr/bin/env python3
"""The worst stack depth of a function: its frame and the deepest chain of calls
below it, from the call graphs GCC writes with -fstack-usage -fcallgraph-info=su
(one .ci file an object).

    stack_depth.py ENTRY FILE.ci...

prints "ENTRY BYTES PATH" where PATH is the deepest chain. Calls through a pointer
(the pixel callback, the map's functions) and functions compiled elsewhere (libgcc,
libc) count 0 bytes and are named in the path: their frames come on top.
"""
import re
import sys

NODE = re.compile(r'node: \{ title: "([^"]+)" label: "([^"]*)"')
EDGE = re.compile(r'edge: \{ sourcename: "([^"]+)" targetname: "([^"]+)"')
FRAME = re.compile(r'\\n(\d+) bytes \((static|dynamic|dynamic,bounded)\)')


def read_graph(paths):
    frames, calls, names = {}, {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as ci:
            for line in ci:
                node = NODE.search(line)
                if node:
                    title, label = node.groups()
                    frame = FRAME.search(label)
                    if frame:
                        if frame.group(2) != "static":
                            sys.exit(f"{title}: a frame of {frame.group(2)} size")
                        frames[title] = int(frame.group(1))
                    name = label.split("\\n")[0]
                    names[title] = "callback" if title == "__indirect_call" else name
                edge = EDGE.search(line)
                if edge:
                    calls.setdefault(edge.group(1), set()).add(edge.group(2))
    return frames, calls, names


def deepest(title, frames, calls, names, visiting=()):
    if title in visiting:
        sys.exit(f"recursion through {names.get(title, title)}: no bound")
    below, below_path = 0, []
    for callee in sorted(calls.get(title, ())):
        depth, path = deepest(callee, frames, calls, names, visiting + (title,))
        if depth > below:
            below, below_path = depth, path
    own = frames.get(title, 0)
    name = names.get(title, title)
    if title not in frames:
        name += " (not counted)"
    if not below_path:  # name a leaf callee that counts nothing, such as the callback
        others = [c for c in sorted(calls.get(title, ())) if c not in frames]
        if others:
            below_path = [names.get(others[0], others[0]) + " (not counted)"]
    return own + below, [f"{name} {own}"] + below_path


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    entry = sys.argv[1]
    frames, calls, names = read_graph(sys.argv[2:])
    titles = [t for t in names if t == entry or t.endswith(":" + entry)]
    if not titles:
        sys.exit(f"{entry}: not in the call graphs")
    depth, path = deepest(titles[0], frames, calls, names)
    print(f"{entry} {depth} {' > '.join(path)}")


if __name__ == "__main__":
    main()
