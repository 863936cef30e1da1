"""Reads a .msh file with Gmsh's own Python module and prints its physical groups, one a line:

    group DIMENSION TAG ELEMENTS NAME

ELEMENTS counts the elements of the group's entities, NAME is the rest of the line. Anything
that Gmsh reports as an error goes to standard error and the exit status is 1. Run it with
Debian's python3, whose gmsh module comes from python3-gmsh.
"""

import sys

import gmsh


def main(file_name):
    gmsh.initialize(["gmsh", "-v", "1"])
    try:
        gmsh.open(file_name)
        for dimension, tag in gmsh.model.getPhysicalGroups():
            elements = 0
            for entity in gmsh.model.getEntitiesForPhysicalGroup(dimension, tag):
                _, tags, _ = gmsh.model.mesh.getElements(dimension, entity)
                elements += sum(len(group) for group in tags)
            name = gmsh.model.getPhysicalName(dimension, tag)
            print("group", dimension, tag, elements, name)
    except Exception as error:  # Gmsh raises a bare Exception with its last error
        sys.stderr.write(f"{error}\n")
        return 1
    finally:
        gmsh.finalize()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
