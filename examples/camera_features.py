"""List the GenICam features of the camera on a board, then read and set its exposure time.

    python examples/camera_features.py [board] [exposure in microseconds]
"""
import sys

from VXModule import VXGTLUtils as gtl

# The typed view that reads each kind of feature's value.
VIEWS = {
    gtl.VXGTLNodeType.Integer: (gtl.IntegerNode, "IntValue"),
    gtl.VXGTLNodeType.Float: (gtl.FloatNode, "FloatValue"),
    gtl.VXGTLNodeType.Boolean: (gtl.BooleanNode, "BooleanValue"),
    gtl.VXGTLNodeType.String: (gtl.StringNode, "StrValue"),
    gtl.VXGTLNodeType.Enumeration: (gtl.EnumerationNode, "EntrySymbolic"),
}
READABLE = (gtl.VXGTLAccess.RO, gtl.VXGTLAccess.RW)


def show(device, name, depth=0):
    """One feature with its value, and the features of a category below it."""
    node = device.getNode(name)
    line = f"{'  ' * depth}{node.DisplayName or node.Name} ({node.NodeAccess.name})"
    view = VIEWS.get(node.NodeType)
    if view and node.NodeAccess in READABLE:
        cls, member = view
        line += f": {getattr(cls(node), member)}"
    print(line)
    if node.NodeType == gtl.VXGTLNodeType.Category:
        for child in gtl.CategoryNode(node).getFeatureNames:
            show(device, child, depth + 1)


def main(board_number=0, exposure=None):
    if not gtl.Library().isGood:
        sys.exit("the GenTL node library cannot be loaded")
    device = gtl.VXGTLDevice()
    device.Open(board_number)
    try:
        print(f"camera on board {device.getBoardNumber()}: {len(device.getNodeNames())} feature nodes")
        show(device, "Root")

        exposure_time = gtl.FloatNode(device.getNode("ExposureTime"))
        low, high = exposure_time.Minimum, exposure_time.Maximum
        print(f"\nExposureTime: {exposure_time.FloatValue} us (from {low} to {high})")
        wanted = exposure if exposure is not None else min(high, exposure_time.FloatValue * 2)
        # Value writes report nothing: read back to see what the camera took.
        exposure_time.FloatValue = wanted
        taken = exposure_time.FloatValue
        print(f"set to {wanted} us: the camera now exposes {taken} us"
              + ("" if taken == wanted else " (outside its range, so it kept its value)"))
    finally:
        device.Close()


if __name__ == "__main__":
    args = sys.argv[1:]
    main(int(args[0]) if args else 0, float(args[1]) if len(args) > 1 else None)
