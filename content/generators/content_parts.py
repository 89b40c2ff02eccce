"""Small builders of scene and template documents that the generators share. Not a generator itself
(it is not executable, so scripts/check-generated passes it over).

An object is {"name", "transform", "components", ["active": false], [extra keys], ["children"]};
fields left at the engine's defaults are not written (anchors at the middle, an active object).
"""


def ref(path, component=None):
    """A reference to the object at `path`, or to its component of type `component`."""
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def call(target, component, method, argument=None):
    """One persistent call of an event list: `method` of `target`'s `component`."""
    c = {"target": ref(target, component), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def comp(kind, **fields):
    """A component of type `kind` with `fields`."""
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def box(size, center=(0, 0, 0), trigger=False):
    """A box collider; a trigger when `trigger`."""
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def animator(controller):
    """An animator component playing the controller asset `controller`."""
    return comp("Animator", controller=controller)


def animator_controller(states, layer="Base Layer", default_state=True, ik_pass=False):
    """An animator controller asset of one layer; `states` are (name, length in seconds, looping).
    The first state is the default one when `default_state`."""
    fields = {"name": layer}
    if ik_pass:
        fields["ikPass"] = True
    if default_state:
        fields["defaultState"] = states[0][0]
    fields["states"] = [{"name": n, "length": length, "loop": loop} for (n, length, loop) in states]
    return {"asset": "AnimatorController", "fields": {"layers": [fields]}}


def image(color=None, **more):
    """An image component, tinted `color` when given."""
    fields = {"color": list(color)} if color is not None else {}
    fields.update(more)
    return comp("Image", **fields)


def text(value, size=None, align=None, color=None, raycast=True):
    """A text component; `raycast` False lets taps pass through it."""
    fields = {"text": value}
    if size is not None:
        fields["fontSize"] = size
    if align is not None:
        fields["alignment"] = align
    if color is not None:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    return comp("Text", **fields)


def rect_transform(size=None, pos=(0, 0), anchor=None, anchor_max=None, pivot=None):
    """A rectangle transform: `size` (none: [0, 0]) at `pos` from its anchors (none: not written).
    `anchor` is the lower anchor, and the upper one too unless `anchor_max` is given."""
    t = {"type": "RectTransform"}
    if anchor is not None:
        t["anchorMin"] = list(anchor)
        t["anchorMax"] = list(anchor_max if anchor_max is not None else anchor)
    if pos is not None:
        t["anchoredPosition"] = list(pos)
    t["sizeDelta"] = list(size) if size is not None else [0, 0]
    if pivot is not None:
        t["pivot"] = list(pivot)
    return t


def stretch():
    """A rectangle transform that fills its parent."""
    return rect_transform(None, None, (0, 0), (1, 1))


STRETCH = stretch  # for rect(), whose flag of that name hides the function


def node(name, transform=None, components=(), children=(), active=True, **extra):
    """An object: `extra` adds keys such as "id" or "tag"."""
    o = {"name": name}
    if transform is not None:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if not active:
        o["active"] = False
    o.update(extra)
    if children:
        o["children"] = list(children)
    return o


def rect(name, pos=(0, 0), size=(200, 60), components=(), children=None, active=True, anchor=None,
         stretch=False):
    """A UI object of `size` at `pos` from its anchors, or filling its parent when `stretch`."""
    transform = STRETCH() if stretch else rect_transform(size, pos, anchor)
    return node(name, transform, components, children or (), active)


def button(name, transform, calls=None, color=None, extra=(), children=(), active=True, **more):
    """A button: an image, tinted `color`, that runs `calls` when pressed, with `extra` components."""
    pressed = comp("Button", onClick=calls) if calls is not None else comp("Button")
    return node(name, transform, [image(color), pressed] + list(extra), children, active, **more)
