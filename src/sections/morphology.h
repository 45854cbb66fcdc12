// The shear morphology of a section (MORP sub-block of SECT): the contours
// of the section copied from its zones, the nodes made of contour points,
// and the points of the hanging branches. The shear thin-wall model reads
// these records directly.
//
// Every list is a growable vector of the records below, in input order,
// positions from 1. A morphology exists once its NOM_SECTION is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"

namespace kvo {

// One vertex of a contour: the user's number and its coordinates (m).
struct CIS_POINT_CONTOUR : ClonableElement<CIS_POINT_CONTOUR> {
  std::string NOM = texte_non_renseigne(LONGUEUR_NOM);  // never filled
  std::int32_t NUMERO = HUGE_NON_RENSEIGNE<std::int32_t>;
  double Y = HUGE_NON_RENSEIGNE<double>;
  double Z = HUGE_NON_RENSEIGNE<double>;
};

// A contour copied from a contour or void zone: its name and its points in
// the zone's order.
struct CIS_CONTOUR : ClonableElement<CIS_CONTOUR> {
  std::string NOM_CONTOUR = texte_non_renseigne(LONGUEUR_NOM);
  UEF_VECTOR LES_POINTS;  // of CIS_POINT_CONTOUR
};

// A contour point designated by a node or a hanging branch: the contour's
// name and the point's number as given, and their positions (from 1) in
// LES_CONTOURS and in that contour's LES_POINTS.
struct CIS_POINT_NOEUD_MORPHOLOGIE : ClonableElement<CIS_POINT_NOEUD_MORPHOLOGIE> {
  std::string NOM_CONTOUR = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t IX_CONTOUR = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t NUMERO_POINT = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t IX_POINT = HUGE_NON_RENSEIGNE<std::int32_t>;
};

struct CIS_POINT_BRANCHE_PENDANTE : ClonableElement<CIS_POINT_BRANCHE_PENDANTE> {
  std::string NOM_CONTOUR = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t IX_CONTOUR = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t NUMERO_POINT = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t IX_POINT = HUGE_NON_RENSEIGNE<std::int32_t>;
};

class CIS_MORPHOLOGIE_SECTION;

// A node: its number as given (any integer) and its points.
class CIS_NOEUD_MORPHOLOGIE : public ClonableElement<CIS_NOEUD_MORPHOLOGIE> {
 public:
  // Reads the node from the number after NOEU to FIN_NOEU.
  virtual void CIS_DECODER_NOEUD_MORPHOLOGIE(CIS_MORPHOLOGIE_SECTION& morphologie, bool& erreur);
  // The contour points of the node's points, taken in the contour vector
  // (of CIS_CONTOUR); the result is emptied first.
  virtual void CIS_GET_POINTS_CONTOUR_NOEUD(UEF_VECTOR& resultat, const UEF_VECTOR& contours) const;

  std::int32_t NUMERO = HUGE_NON_RENSEIGNE<std::int32_t>;
  UEF_VECTOR LES_POINTS;  // of CIS_POINT_NOEUD_MORPHOLOGIE
};

class CIS_MORPHOLOGIE_SECTION {
 public:
  virtual ~CIS_MORPHOLOGIE_SECTION() = default;

  // Reads the sub-block from the word after MORP to FIN_MORP.
  virtual void CIS_DECODER_MORPHOLOGIE(std::string_view nom_section, bool& erreur);
  // Reads one BRAN block from the word after BRAN to FIN_BRAN.
  virtual void CIS_DECODER_BRANCHES_PENDANTES(bool& erreur);
  // Whether a contour has the name (32 letters); position: the first one's.
  virtual bool CIS_EXISTE_NOM_CONTOUR(std::string_view nom_contour, std::int32_t& position) const;
  // Whether the first contour of the name has a point of the number;
  // position: the first such point's in its LES_POINTS.
  virtual bool CIS_EXISTE_POINT_CONTOUR(std::string_view nom_contour, std::int32_t numero,
                                        std::int32_t& position) const;
  // A command error for each earlier use of the point (the one just added,
  // last of the branch points or of the last node, is skipped).
  virtual void CIS_NON_REPETITION_POINT_CONTOUR(std::string_view nom_contour, std::int32_t numero, bool est_branche,
                                                bool& erreur) const;
  // The contour points of the branch points, taken in the contour vector.
  virtual void CIS_GET_POINTS_BRANCHES_PENDANTES(UEF_VECTOR& resultat, const UEF_VECTOR& contours) const;
  // The extent of the outer contour (position 1), from its own points; all
  // four 0 for a morphology without contour or points.
  virtual void CIS_CALCUL_EMPRISE_CONTOUR();

  std::string NOM_SECTION = texte_non_renseigne(LONGUEUR_NOM);
  UEF_VECTOR LES_CONTOURS;                    // of CIS_CONTOUR: the outer one, then its voids
  UEF_VECTOR LES_NOEUDS;                      // of CIS_NOEUD_MORPHOLOGIE
  UEF_VECTOR LES_POINTS_BRANCHES_PENDANTES;   // of CIS_POINT_BRANCHE_PENDANTE
  double Y_MIN = 0.0;
  double Y_MAX = 0.0;
  double Z_MIN = 0.0;
  double Z_MAX = 0.0;
};

// The end-word check of the sub-block and of its blocks: returns only when
// the word just read is the expected one (8 letters); stops the run otherwise.
void CIS_CONTROLE_MOT_FIN(std::string_view attendu);

}  // namespace kvo
