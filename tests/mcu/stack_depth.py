#!/usr/bin/env python3
"""The worst stack depth of a function: its frame and the deepest chain of calls
below it, from the call graphs GCC writes with -fstack-usage -fcallgraph-info=su
(one .ci file an object).

    stack_depth.py ENTRY [--through FUNCTION] FILE.ci...

prints "ENTRY BYTES PATH" where PATH is the deepest chain. Calls through a pointer
(the pixel callback, the map's functions) and functions compiled elsewhere (libgcc,
libc) count 0 bytes and are named in the path: their frames come on top. With
--through, a call through a pointer goes to FUNCTION once (the text drawer's own
pixel callback, which cutfont calls), and only its calls through a pointer count 0.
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


def deepest(title, frames, calls, names, visiting=(), through=None):
    if title == "__indirect_call" and through and through not in visiting:
        return deepest(through, frames, calls, names, visiting, through)
    if title in visiting:
        sys.exit(f"recursion through {names.get(title, title)}: no bound")
    below, below_path = 0, []
    for callee in sorted(calls.get(title, ())):
        depth, path = deepest(callee, frames, calls, names, visiting + (title,), through)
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
    arguments = sys.argv[1:]
    through = None
    if len(arguments) > 2 and arguments[1] == "--through":
        through = arguments[2]
        del arguments[1:3]
    if len(arguments) < 2:
        sys.exit(__doc__)
    entry = arguments[0]
    frames, calls, names = read_graph(arguments[1:])
    titles = [t for t in names if t == entry or t.endswith(":" + entry)]
    if not titles:
        sys.exit(f"{entry}: not in the call graphs")
    if through:
        name = through
        through = next((t for t in names if t == name or t.endswith(":" + name)), None)
        if through is None:
            sys.exit(f"{name}: not in the call graphs")
    depth, path = deepest(titles[0], frames, calls, names, (), through)
    print(f"{entry} {depth} {' > '.join(path)}")


if __name__ == "__main__":
    main()
