# The head that examples/embankment.pro computes, on the boundary faces of the layered mesh:
# tools/draw-seepage prepares faces.dat (X Y Z h, each face two scans of two corners).
if (!exists("output")) output = "seepage.png"
set terminal pngcairo size 1100,620 font "sans,11"
set output output
set view 64, 30, 1.9, 1.9
set view equal xyz
set xyplane 0
set xtics 10 offset 0,-0.5
set ytics 10
set ztics 5
set xlabel "X (m)" offset 0,-1
set ylabel "Y (m)"
set zlabel "Z (m)" rotate
unset key
set palette rgb 33,13,10
set cbrange [0:4]
set cblabel "total head h (m)"
set pm3d depthorder border lc "grey30" lw 0.5
set colorbox vertical user origin 0.9, 0.3 size 0.02, 0.4
set title "Saturated steady seepage through the embankment (GetDP), for illustration:\nhead 4 m upstream (left), 0 m downstream, the rest impervious"
splot "faces.dat" using 1:2:3:4 with pm3d
