"""Solves steady saturated seepage, div(k grad h) = 0 with k = 1, on a .msh file with GetDP and
prints what came out, one fact a line. The volumes are the physical groups of dimension 3, the
boundary those of dimension 2, as Gmsh's Python module reads them.

    patch MESH
        h = 10 + 0.3 x - 0.2 y + 0.7 z fixed on every boundary group. Prints
        "nodes COUNT" and "error E", the largest |h - exact| over the nodes divided by the
        largest |exact|.
    patch-flux MESH
        The same field given as the flow k grad h . n through every boundary face, the head
        fixed at node 1 alone (a point element added to a copy of the file). Same lines.
    flux MESH HEAD_A HEAD_B NAME_A... -- NAME_B...
        The head HEAD_A fixed on the groups NAME_A, HEAD_B on the groups NAME_B, the rest
        impervious. Prints "flux Q", the flow from A to B: the energy k |grad h|^2 integrated over
        the volumes, divided by HEAD_A - HEAD_B (the power that the flow dissipates is the flow
        times the head it loses).

GetDP's complaints go to standard error and the exit status is 1. Run it with Debian's python3,
whose gmsh module comes from python3-gmsh; getdp comes from Debian's getdp.
"""

import os
import subprocess
import sys
import tempfile

import gmsh

EXACT = (10.0, 0.3, -0.2, 0.7)

PRO = """
Group {{
  Domain = Region[{{{domain}}}];
  Boundary = Region[{{{boundary}}}];
  Fixed = Region[{{{fixed}}}];
  FixedB = Region[{{{fixed_b}}}];
}}
Function {{
  k[] = 1;
  hExact[] = {a} + {b} * X[] + {c} * Y[] + {d} * Z[];
  gradExact[] = Vector[{b}, {c}, {d}];
}}
Constraint {{
  {{ Name FixedHead; Case {{
    {{ Region Fixed; Value {fixed_value}; }}
    {fixed_b_case}
  }} }}
}}
Jacobian {{
  {{ Name Vol; Case {{ {{ Region All; Jacobian Vol; }} }} }}
  {{ Name Sur; Case {{ {{ Region All; Jacobian Sur; }} }} }}
}}
Integration {{
  {{ Name Int; Case {{ {{ Type Gauss; Case {{
    {{ GeoElement Hexahedron; NumberOfPoints 34; }}
    {{ GeoElement Prism; NumberOfPoints 21; }}
    {{ GeoElement Quadrangle; NumberOfPoints 7; }}
    {{ GeoElement Triangle; NumberOfPoints 7; }}
    {{ GeoElement Point; NumberOfPoints 1; }}
  }} }} }} }}
}}
FunctionSpace {{
  {{ Name Head; Type Form0;
    BasisFunction {{
      {{ Name sn; NameOfCoef hn; Function BF_Node; Support Region[{{Domain, Boundary}}];
        Entity NodesOf[All]; }}
    }}
    Constraint {{ {{ NameOfCoef hn; EntityType NodesOf; NameOfConstraint FixedHead; }} }}
  }}
}}
Formulation {{
  {{ Name Seepage; Type FemEquation;
    Quantity {{ {{ Name h; Type Local; NameOfSpace Head; }} }}
    Equation {{
      Galerkin {{ [ k[] * Dof{{d h}}, {{d h}} ]; In Domain; Jacobian Vol; Integration Int; }}
      {flux_term}
    }}
  }}
}}
Resolution {{
  {{ Name Seepage; System {{ {{ Name A; NameOfFormulation Seepage; }} }}
    Operation {{ Generate[A]; Solve[A]; SaveSolution[A]; }} }}
}}
PostProcessing {{
  {{ Name Seepage; NameOfFormulation Seepage; Quantity {{
    {{ Name h; Value {{ Local {{ [ {{h}} ]; In Domain; Jacobian Vol; }} }} }}
    {{ Name energy; Value {{ Integral {{ [ k[] * SquNorm[{{d h}}] ]; In Domain; Jacobian Vol;
      Integration Int; }} }} }}
  }} }}
}}
PostOperation {{
  {{ Name Result; NameOfPostProcessing Seepage; Operation {{
    Print[ h, OnElementsOf Domain, Format NodeTable, File "heads.txt" ];
    Print[ energy[Domain], OnGlobal, Format Table, File "energy.txt" ];
  }} }}
}}
"""


def groups_and_nodes(mesh):
    """The physical groups as {dimension: {name: tag}} and the nodes as {number: (x, y, z)}."""
    gmsh.initialize(["gmsh", "-v", "1"])
    try:
        gmsh.open(mesh)
        groups = {2: {}, 3: {}}
        for dimension, tag in gmsh.model.getPhysicalGroups():
            groups.setdefault(dimension, {})[gmsh.model.getPhysicalName(dimension, tag)] = tag
        numbers, coordinates, _ = gmsh.model.mesh.getNodes()
        nodes = {
            int(n): tuple(coordinates[3 * i : 3 * i + 3]) for i, n in enumerate(numbers)
        }
        return groups, nodes
    finally:
        gmsh.finalize()


def tags(values):
    return ", ".join(str(v) for v in values)


def exact(point):
    a, b, c, d = EXACT
    return a + b * point[0] + c * point[1] + d * point[2]


def with_pinned_node(mesh, folder, tag):
    """A copy of the mesh with a point element on node 1 in physical group tag."""
    lines = open(mesh, encoding="ascii").read().splitlines()
    names = lines.index("$PhysicalNames")
    lines[names + 1] = str(int(lines[names + 1]) + 1)
    lines.insert(names + 2, f'0 {tag} "Pinned"')
    elements = lines.index("$Elements")
    count = int(lines[elements + 1])
    last = max(int(line.split()[0]) for line in lines[elements + 2 : elements + 2 + count])
    lines[elements + 1] = str(count + 1)
    lines.insert(elements + 2 + count, f"{last + 1} 15 2 {tag} {tag} 1")
    copy = os.path.join(folder, "pinned.msh")
    with open(copy, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")
    return copy


def solve(mesh, folder, **fields):
    pro = os.path.join(folder, "seepage.pro")
    a, b, c, d = EXACT
    settings = dict(fixed_b="", fixed_b_case="", flux_term="", a=a, b=b, c=c, d=d)
    settings.update(fields)
    with open(pro, "w", encoding="ascii") as out:
        out.write(PRO.format(**settings))
    run = subprocess.run(
        ["getdp", pro, "-msh", mesh, "-solve", "Seepage", "-pos", "Result", "-v", "1"],
        cwd=folder,
        capture_output=True,
        text=True,
    )
    complaints = [
        line for line in (run.stdout + run.stderr).splitlines() if line.startswith("Error")
    ]
    if run.returncode != 0 or complaints:
        raise RuntimeError("\n".join(complaints) or f"getdp exited with {run.returncode}")
    with open(os.path.join(folder, "heads.txt"), encoding="ascii") as table:
        values = [line.split() for line in table.read().splitlines()[1:]]
    heads = {int(n): float(h) for n, h in values}
    with open(os.path.join(folder, "energy.txt"), encoding="ascii") as table:
        energy = float(table.read().split()[-1])
    return heads, energy


def report_patch(heads, nodes):
    largest = max(abs(exact(point)) for point in nodes.values())
    error = max(abs(heads[n] - exact(point)) for n, point in nodes.items())
    print("nodes", len(heads))
    print("error", repr(error / largest))


def main(mode, mesh, *rest):
    mesh = os.path.abspath(mesh)
    groups, nodes = groups_and_nodes(mesh)
    domain = tags(groups[3].values())
    boundary = tags(groups[2].values())
    with tempfile.TemporaryDirectory() as folder:
        if mode == "patch":
            heads, _ = solve(mesh, folder, domain=domain, boundary=boundary, fixed=boundary,
                             fixed_value="hExact[]")
            report_patch(heads, nodes)
        elif mode == "patch-flux":
            pin = max(max(groups[2].values()), max(groups[3].values())) + 1
            pinned = with_pinned_node(mesh, folder, pin)
            flux = ("Galerkin { [ -k[] * (gradExact[] * Normal[]), {h} ]; In Boundary; "
                    "Jacobian Sur; Integration Int; }")
            heads, _ = solve(pinned, folder, domain=domain, boundary=boundary, fixed=pin,
                             fixed_value="hExact[]", flux_term=flux)
            report_patch(heads, nodes)
        elif mode == "flux":
            head_a, head_b = float(rest[0]), float(rest[1])
            split = rest.index("--")
            names_a, names_b = rest[2:split], rest[split + 1 :]
            fixed_b = tags(groups[2][name] for name in names_b)
            _, energy = solve(
                mesh, folder, domain=domain, boundary=boundary,
                fixed=tags(groups[2][name] for name in names_a), fixed_value=repr(head_a),
                fixed_b=fixed_b,
                fixed_b_case=f"{{ Region FixedB; Value {head_b!r}; }}")
            print("flux", repr(energy / (head_a - head_b)))
        else:
            raise RuntimeError("unknown mode " + mode)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(*sys.argv[1:]))
    except Exception as error:
        sys.stderr.write(f"{type(error).__name__}: {error}\n")
        sys.exit(1)
