# Sourced by the set scripts (a_po_set.sh, inte_set.sh, just_mille_set.sh):
# writes on standard output the materials and the reference beam of their
# sets, the beam 0.3 x 0.5 (C30/37) with three HA25 (B500) at z = -0.2.
poutre_reference() {
  cat <<'BEAM'
MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE
MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE
SECT POUTRE TITR 'Poutre 30x50'
 CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT
  FERR INF TITR 'Aciers' MATE B500 DIAM 25
   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN
  FIN_FERR
 FIN_CONT
FIN_SECT
BEAM
}
