// Test support for the loadings: the materials of the zone tests, the
// sections below read from SECT blocks, and the SOLL routine installed; or
// sets put straight into the collection (section POUTRE, which need not
// exist) for the queries that read sets only.
//
//   SEC1   reinforced concrete: contour C1 of B30, 0.3 x 0.5 centred, bars
//          INF (three of 20 mm at z -0.2);
//   SECP   prestressed: contour BETON of B40, 0.4 x 1.0 centred, duct G1
//          holding the cable zone C1 of T15 (fpk 1860, fp0,1k 1640) with
//          its cable at point 12;
//   SECT_T a T of two contours: AME of B30 (y -0.15 to 0.15, z -0.5 to 0)
//          and TABLE of B30 (y -0.5 to 0.5, z 0 to 0.2); gross centroid
//          (0, -0.05);
//   SECV   contour EXT of B30, 0.4 x 0.6 centred, holding the void TROU.
#pragma once

#include <string>
#include <vector>

#include "core/cable_records.h"
#include "core/effort_records.h"
#include "core/text.h"
#include "loadings/loading_sets.h"
#include "loadings/loadings_context.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {

inline const char* const kSectionsSoll =
    "SECT SEC1 TITR 'Poutre BA'\n"
    " CONT C1 TITR 'Beton' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  FERR INF TITR 'Aciers' MATE HA500 DIAM 20\n"
    "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN FIN_FERR\n"
    " FIN_CONT\n"
    "FIN_SECT\n"
    "SECT SECP TITR 'Poutre precontrainte'\n"
    " CONT BETON TITR 'Beton' MATE B40 RECT HAUT 1.0 LARG 0.4 FIN_RECT\n"
    "  GAIN G1 TITR 'Gaine' DIAM 80 POIN NUME 1 Y 0 Z -0.35 FIN_POIN\n"
    "   PREC C1 TITR 'Cable' MATE T15 AIRE 1800 POIN NUME 12 Y 0 Z -0.37 FIN_POIN FIN_PREC\n"
    "  FIN_GAIN\n"
    " FIN_CONT\n"
    "FIN_SECT\n"
    "SECT SECT_T TITR 'Section en T'\n"
    " CONT AME TITR 'Ame' MATE B30\n"
    "  POIN NUME 1 Y -0.15 Z -0.5 NUME 2 Y 0.15 Z -0.5 NUME 3 Y 0.15 Z 0 NUME 4 Y -0.15 Z 0 FIN_POIN\n"
    " FIN_CONT\n"
    " CONT TABLE TITR 'Table' MATE B30\n"
    "  POIN NUME 5 Y -0.5 Z 0 NUME 6 Y 0.5 Z 0 NUME 7 Y 0.5 Z 0.2 NUME 8 Y -0.5 Z 0.2 FIN_POIN\n"
    " FIN_CONT\n"
    "FIN_SECT\n"
    "SECT SECV TITR 'Caisson'\n"
    " CONT EXT TITR 'Beton' MATE B30 RECT HAUT 0.6 LARG 0.4 FIN_RECT\n"
    "  EVID TROU TITR 'Trou'\n"
    "   POIN NUME 1 Y -0.1 Z -0.1 NUME 2 Y 0.1 Z -0.1 NUME 3 Y 0.1 Z 0.1 NUME 4 Y -0.1 Z 0.1 FIN_POIN\n"
    "  FIN_EVID\n"
    " FIN_CONT\n"
    "FIN_SECT\n";

// The text with a line end in place of the first blank outside quotes after
// every 100 characters of a line: the reader ignores what lies past column
// 200 of a data line.
inline std::string lignes_courtes(const std::string& texte) {
  std::string out;
  bool cite = false;
  std::size_t colonne = 0;
  for (const char c : texte) {
    if (c == '\'') cite = !cite;
    if (c == ' ' && !cite && colonne >= 100) {
      out += '\n';
      colonne = 0;
      continue;
    }
    out += c;
    colonne = c == '\n' ? 0 : colonne + 1;
  }
  return out;
}

// A fresh run: the materials and the sections above read, the SOLL routine
// installed; the text given (SOLL blocks, then FIN_) is left to read.
class LoadingsRun : public SectionsRun {
 public:
  explicit LoadingsRun(const std::string& donnees)
      : SectionsRun(std::string(kSectionsSoll) + "FIN_\n" + lignes_courtes(donnees)) {
    EXPECT_FALSE(lire()) << console();
    register_loadings_blocks();
  }
};

// The sets of the run, in order.
inline KVO_SOLLICITATIONS& jeu(std::int32_t i) {
  return KVO_PT_SOLLICITATIONS(VECTOR_POINTER(loadings().les_sollicitations, i));
}

inline KVO_EFFORTS_ETAT_LIMITE& entree(KVO_SOLLICITATIONS& s, std::int32_t i) { return entree_sollicitations(s, i); }

inline KVO_EFFORT& effort(KVO_EFFORTS_ETAT_LIMITE& e, std::int32_t k) {
  return KVO_PT_EFFORT(VECTOR_POINTER(e.m_les_efforts, k));
}

}  // namespace kvo::testing

namespace kvo::testing {

// Sets of loadings put straight into the collection, without section.

// The tension of the cable zone at the point (MPa), rho not given when not
// injected.
inline KVO_TENSION tension(const char* cable, std::int32_t point, double valeur, double rho) {
  KVO_TENSION t;
  t.m_le_nom_cable = text::fixed(cable, LONGUEUR_NOM);
  t.m_le_numero_point = point;
  t.m_la_tension = valeur;
  t.m_le_rho = rho;
  return t;
}

// An effort as the SOLL block stores it, of section POUTRE.
inline KVO_EFFORT effort_stocke(const char* type, const std::string& titre, double n, double my,
                                double mz = 0.0, std::int32_t phase = 1,
                                const std::vector<KVO_TENSION>& tensions = {}) {
  KVO_EFFORT e;
  e.m_le_type_effort = text::fixed(type, LONGUEUR_NOM);
  e.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
  e.m_nom_section = text::fixed("POUTRE", LONGUEUR_NOM);
  e.m_le_n = n;
  e.m_le_my = my;
  e.m_le_mz = mz;
  e.m_le_numero_phase = phase;
  e.m_le_repere = text::fixed("BETON", LONGUEUR_NOM);
  for (const KVO_TENSION& t : tensions) VECTOR_AJOUTER(e.m_les_tensions, t);
  return e;
}

// One limit-state entry of a set put straight into the collection.
struct Entree {
  const char* etat_limite;
  bool pondere;
  std::vector<KVO_EFFORT> efforts;
  const char* situation = "EXPLOITATION_SERVICE";
};

// Appends the set of the name, of section POUTRE, frame GEOM, without title,
// with its entries.
inline KVO_SOLLICITATIONS& jeu_direct(const char* nom, const std::vector<Entree>& entrees) {
  KVO_SOLLICITATIONS s;
  s.m_la_cle = cle_sollicitations("POUTRE", nom);
  s.m_le_nom_section = text::fixed("POUTRE", LONGUEUR_NOM);
  s.m_le_type_repere = 1;
  VECTOR_CREER(s.m_Les_efforts_etat_limite, "entrees", KVO_EFFORTS_ETAT_LIMITE{});
  for (const Entree& e : entrees) {
    KVO_EFFORTS_ETAT_LIMITE entree;
    entree.m_le_label_etat_limite = text::fixed(e.etat_limite, LONGUEUR_NOM);
    entree.m_le_label_situation = text::fixed(e.situation, LONGUEUR_NOM);
    entree.nom_section = s.m_le_nom_section;
    entree.m_efforts_ponderes = e.pondere;
    VECTOR_CREER(entree.m_les_efforts, "efforts", KVO_EFFORT{});
    for (const KVO_EFFORT& effort : e.efforts) VECTOR_AJOUTER(entree.m_les_efforts, effort);
    VECTOR_AJOUTER(s.m_Les_efforts_etat_limite, entree);
  }
  VECTOR_AJOUTER(loadings().les_sollicitations, s);
  return KVO_PT_SOLLICITATIONS(VECTOR_POINTER_DERNIER(loadings().les_sollicitations));
}

// The command-error lines of the run's error file, trailing blanks removed.
inline std::vector<std::string> erreurs(const CapturedRun& run) { return erreurs_commande(run.error_file()); }

// Whether the console holds the command-error item line with exactly that
// text, trailing blanks included.
inline bool item_exact(const CapturedRun& run, const std::string& texte) {
  return run.console().find("\n      - " + texte + "\n") != std::string::npos;
}

}  // namespace kvo::testing
