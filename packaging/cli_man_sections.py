#!/usr/bin/python3
"""Writes the help2man include file of cutimage-cli's man page from the program's own help.

help2man reads the top-level --help alone; this adds a COMMANDS section with each
subcommand's --help, the options as tagged paragraphs, and an EXAMPLES section of
every subcommand's examples that keeps one example a line (help2man would join them
into one paragraph).

  cli_man_sections.py PROGRAM OUT.h2m
"""
import re
import subprocess
import sys


def program_help(program, *command):
    return subprocess.run([program, *command, "--help"], check=True, capture_output=True,
                          text=True).stdout.splitlines()


def roff(text):
    """Text as a line of roff: backslashes and minus signs escaped, no control character first."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def block(lines, heading):
    """The lines after the line `heading` up to the next empty line."""
    if heading not in lines:
        return []
    rest = lines[lines.index(heading) + 1:]
    return rest[:rest.index("")] if "" in rest else rest


def without_common_end(lines, other):
    """lines without the lines they end with in common with other (the footer every command repeats)."""
    common = 0
    while common < min(len(lines), len(other)) and lines[-1 - common] == other[-1 - common]:
        common += 1
    return lines[:len(lines) - common]


def split_examples(lines):
    """A subcommand's help without its Examples block, and that block's lines."""
    if "Examples:" not in lines:
        return lines, []
    start = lines.index("Examples:")
    examples = block(lines, "Examples:")
    return lines[:start] + lines[start + 1 + len(examples):], examples


def example_lines(examples):
    """Each example's words, then the command line indented under them."""
    return [roff(("  " if line.startswith("    ") else "") + line.strip()) for line in examples]


def command_section(name, lines):
    """A subcommand's help: each line of text a paragraph, each option or positional a tagged paragraph."""
    out = [f'.SS "{roff(name)}"']
    in_entry = False
    for line in lines:
        entry = re.match(r"  (\S.*?)(?:  +(\S.*))?$", line)
        continued = re.match(r" {3,}(\S.*)$", line)
        if continued and in_entry:
            out.append(roff(continued.group(1)))  # an entry's description on a line of its own
        elif entry:
            name_word, _, rest = entry.group(1).partition(" ")
            out += [".TP", f"\\fB{roff(name_word)}\\fR {roff(rest)}".rstrip()]
            if entry.group(2):
                out.append(roff(entry.group(2)))
            in_entry = True
        elif line.strip():
            if len(out) > 1:
                out.append(".PP")
            out.append(roff(line.strip()))
            in_entry = False
        else:
            in_entry = False
    return out


def main():
    program, output = sys.argv[1:]
    top = program_help(program)
    commands = [line.split()[0] for line in block(top, "Subcommands:")]
    if not commands:
        sys.exit(f"{program} --help lists no subcommands")
    out = ["[COMMANDS]"]
    examples = []
    for command in commands:
        body, command_examples = split_examples(without_common_end(program_help(program, command), top))
        out += command_section(command, body)
        examples += example_lines(command_examples)
    if examples:
        out += ["[=EXAMPLES]", ".nf"] + examples + [".fi"]
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
