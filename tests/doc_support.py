"""Shared by the tests of every sub-module's declarations: the docstrings of methods as they were
declared (one per overload), and the checks every enumeration of the module passes."""

import operator
import re

import pytest


def declared_docs(method):
    """(signature line, docstring) of each overload in declaration order, the docstring as it was
    declared: without the signature line and the line feeds that the binding layer puts around it."""
    text, name = method.__doc__, method.__name__
    if "\nOverloaded function.\n" in text:
        parts = re.split(rf"(?m)^\d+\. ({re.escape(name)}\(.*)\n", text)[1:]
        # Overloads after the first are set off by a blank line.
        overloads = [(parts[i], parts[i + 1][:-1] if i + 2 < len(parts) else parts[i + 1])
                     for i in range(0, len(parts), 2)]
    else:
        signature, _, body = text.partition("\n")
        overloads = [(signature, body)]
    for signature, body in overloads:
        assert signature.startswith(name + "(") and (body == "" or body[0] == body[-1] == "\n"), text
    return [(signature, body[1:-1]) for signature, body in overloads]


def given_doc(method):
    """The docstring of a method declared once."""
    [(_, doc)] = declared_docs(method)
    return doc


def check_enumeration(enum, members):
    """`members` (name, value, ...) are the enumeration's members in declaration order, each an
    instance of the enumeration found by its name and by its value."""
    assert [(key, int(member)) for key, member in enum.__members__.items()] == [(m[0], m[1]) for m in members]
    for name, value, *_ in members:
        member = getattr(enum, name)
        assert type(member) is enum and member.name == name and enum.__members__[name] is member
        assert enum(value) == member


def listed_members(enum, doc):
    """The member lines of an enumeration's docstring that opens with `doc`."""
    assert enum.__doc__.startswith(doc)
    return [line for line in enum.__doc__[len(doc):].split("\n") if line.startswith("  ")]


def check_plain(enum):
    """The enumeration's members neither order nor combine, with each other or with ints."""
    first, second = list(enum.__members__.values())[:2]
    for op in (operator.lt, operator.or_, operator.and_):
        for other in (second, 1):
            with pytest.raises(TypeError):
                op(first, other)
    with pytest.raises(TypeError):
        ~first
