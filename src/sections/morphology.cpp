// The MORP sub-block: nodes (NOEU) and hanging branches (BRAN) made of
// points of the contours copied from the section, each point designated by
// its contour's name and its own number.
#include "sections/morphology.h"

#include <algorithm>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "input/typed_reads.h"
#include "protocol/block_words.h"

namespace kvo {
namespace {

std::string entier(std::int32_t n) { return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER(n))); }

// The stored record at the position, of its exact type (the lists hold only
// that type).
template <class X>
const X& a_la_position(const UEF_VECTOR& liste, std::int32_t position) {
  // The cast gives null for a record of another type, so a wrong list or an index never resolved
  // stops on the assert instead of reading foreign memory as an X.
  const X* x = records::exact<X>(liste.element(position));
  KVO_ASSERT(x != nullptr, "CIS_Morphologie : Cas impossible");
  return *x;
}

// Callers append an empty record and then fill it through this reference, so what they write lands
// in the stored record and not in the temporary given to VECTOR_AJOUTER. Positions start at 1,
// which makes the count the last position. The list must not be empty.
template <class X>
X& dernier(UEF_VECTOR& liste) {
  UEF_VECTOR_ELEMENT* element = liste.element(VECTOR_NOMBRE(liste));
  KVO_ASSERT(element != nullptr, "CIS_Morphologie : Cas impossible");
  return records::typed_reference<X>(*element, "CIS_Morphologie : Cas impossible");
}

// The first contour of the name, null when none; its position goes to
// position.
const CIS_CONTOUR* contour_du_nom(const UEF_VECTOR& contours, std::string_view nom, std::int32_t& position) {
  // Names are compared with plain string equality, so the searched name is first brought to the
  // stored width. When nothing matches, position keeps the value the caller gave it.
  const std::string cle = text::fixed(nom, LONGUEUR_NOM);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(contours); ++i) {
    const CIS_CONTOUR* c = records::exact<CIS_CONTOUR>(contours.element(i));
    if (c != nullptr && c->NOM_CONTOUR == cle) {
      position = i;
      return c;
    }
  }
  return nullptr;
}

// One item after CONT: the contour's name, POIN and the point's number,
// appended to the list (node points or branch points) and checked.
template <class X>
void lire_point_designe(CIS_MORPHOLOGIE_SECTION& morphologie, UEF_VECTOR& liste, bool est_branche, bool& erreur) {
  // The record enters the list before anything is read. The repetition test at the end counts on
  // this, since it leaves out the last record as the point being read. A failed read leaves the
  // record there half filled, with erreur set, and the reading loops stop on it.
  VECTOR_AJOUTER(liste, X{});
  X& point = dernier<X>(liste);
  std::string nom;
  AND_LIRE_NOM(nom, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  point.NOM_CONTOUR = text::fixed(nom, LONGUEUR_NOM);
  std::int32_t position = 0;
  if (!morphologie.CIS_EXISTE_NOM_CONTOUR(point.NOM_CONTOUR, position)) {
    KVO_ERREUR_COMMANDE(" Contour non defini :" + std::string(text::trim_right(point.NOM_CONTOUR)), erreur);
    return;
  }
  // An index into LES_CONTOURS, kept so that points_designes need not search by name again. It is
  // saved now because position is reused below for the point.
  point.IX_CONTOUR = position;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  if (!same_keyword(mot, "POIN")) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  AND_LIRE_ENTIER(point.NUMERO_POINT, erreur);
  if (erreur) return;
  // The number is the user's, the position is its rank: in a contour numbered 10, 20, 30, point 20
  // gives IX_POINT 2.
  if (morphologie.CIS_EXISTE_POINT_CONTOUR(point.NOM_CONTOUR, point.NUMERO_POINT, position)) {
    point.IX_POINT = position;
  } else {
    KVO_ERREUR_COMMANDE(" Point Contour non defini - Contour :" + std::string(text::trim_right(point.NOM_CONTOUR)) +
                            "- No point:" + entier(point.NUMERO_POINT),
                        erreur);
  }
  // Skipped for an unknown point, which has already raised its own error. est_branche tells the
  // test which list ends with the record just added, so that the point is not reported as a
  // repetition of itself.
  if (!erreur) morphologie.CIS_NON_REPETITION_POINT_CONTOUR(point.NOM_CONTOUR, point.NUMERO_POINT, est_branche, erreur);
}

// Copies of the contour points designated by the records of the list.
template <class X>
void points_designes(UEF_VECTOR& resultat, const UEF_VECTOR& liste, const UEF_VECTOR& contours) {
  VECTOR_RE_CREER(resultat, "Points_contour", CIS_POINT_CONTOUR{});
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(liste); ++i) {
    const X& designe = a_la_position<X>(liste, i);
    // Both indexes were resolved against LES_CONTOURS while reading, so the vector passed here
    // must hold the same contours and points in the same order. Nothing compares names again: a
    // reordered vector would give other points without an error.
    const CIS_CONTOUR& contour = a_la_position<CIS_CONTOUR>(contours, designe.IX_CONTOUR);
    const CIS_POINT_CONTOUR& sommet = a_la_position<CIS_POINT_CONTOUR>(contour.LES_POINTS, designe.IX_POINT);
    CIS_POINT_CONTOUR copie;
    copie.NUMERO = sommet.NUMERO;
    copie.Y = sommet.Y;
    copie.Z = sommet.Z;
    VECTOR_AJOUTER(resultat, copie);
  }
}

// The repetition test of one list of designated points, the last record
// skipped when asked.
template <class X>
void repetitions(const UEF_VECTOR& liste, std::string_view nom, std::int32_t numero, bool sauter_dernier,
                 bool& erreur) {
  // With three records and the last one skipped, positions 1 and 2 are compared; with a single
  // record the loop does not run.
  const std::int32_t n = VECTOR_NOMBRE(liste) - (sauter_dernier ? 1 : 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const X& p = a_la_position<X>(liste, i);
    // nom must already have the stored width, as it is compared as is. The loop goes on after a
    // match, so a point used twice before raises two errors.
    if (p.NOM_CONTOUR == nom && p.NUMERO_POINT == numero)
      KVO_ERREUR_COMMANDE("Repetition du point:" + entier(numero) + " de " + std::string(nom), erreur);
  }
}

}  // namespace

void CIS_CONTROLE_MOT_FIN(std::string_view attendu) { KVO_CONTROLE_MOT_FIN(attendu); }

void CIS_MORPHOLOGIE_SECTION::CIS_DECODER_MORPHOLOGIE(std::string_view nom_section, bool& erreur) {
  // Set before the first word is read: KVO_DECODER_SECTION tests this name to refuse a second MORP
  // in the same section.
  NOM_SECTION = text::fixed(nom_section, LONGUEUR_NOM);
  std::string mot;
  while (!erreur) {
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) return;
    if (same_keyword(mot, "NOEU")) {
      // The node joins LES_NOEUDS before its points are read, because the repetition test takes
      // the last node of the list as the one being filled. Read apart and added afterwards, its
      // points would be tested against the wrong node. Nothing else is appended to LES_NOEUDS
      // while the node is decoded, so it stays the last.
      VECTOR_AJOUTER(LES_NOEUDS, CIS_NOEUD_MORPHOLOGIE{});
      dernier<CIS_NOEUD_MORPHOLOGIE>(LES_NOEUDS).CIS_DECODER_NOEUD_MORPHOLOGIE(*this, erreur);
    } else if (same_keyword(mot, "BRAN")) {
      CIS_DECODER_BRANCHES_PENDANTES(erreur);
    } else if (same_keyword(mot, "FIN_")) {
      CIS_CONTROLE_MOT_FIN("FIN_MORP");
      // Counts over the whole sub-block: branches alone or nodes alone are enough, and an empty
      // MORP is a command error.
      KVO_ASSERT_COMMANDE(VECTOR_NOMBRE(LES_POINTS_BRANCHES_PENDANTES) > 0 || VECTOR_NOMBRE(LES_NOEUDS) > 0,
                          " Aucune branche pendante ou noeud de morphologie n est defini", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void CIS_NOEUD_MORPHOLOGIE::CIS_DECODER_NOEUD_MORPHOLOGIE(CIS_MORPHOLOGIE_SECTION& morphologie, bool& erreur) {
  // The number is stored without being compared with those of the other nodes, so two nodes may
  // carry the same one.
  AND_LIRE_ENTIER(NUMERO, erreur);
  if (erreur) return;
  std::string mot;
  while (!erreur) {
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) return;
    if (same_keyword(mot, "CONT")) {
      lire_point_designe<CIS_POINT_NOEUD_MORPHOLOGIE>(morphologie, LES_POINTS, false, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      CIS_CONTROLE_MOT_FIN("FIN_NOEU");
      // Three points is the least accepted: a node closed after two is refused.
      KVO_ASSERT_COMMANDE(VECTOR_NOMBRE(LES_POINTS) > 2, " Nombre de points de noeud < 3", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void CIS_MORPHOLOGIE_SECTION::CIS_DECODER_BRANCHES_PENDANTES(bool& erreur) {
  // Counts the points of this block alone. LES_POINTS_BRANCHES_PENDANTES gathers the points of
  // every BRAN block, so its size could not reveal a second block left empty.
  std::int32_t nombre = 0;
  std::string mot;
  while (!erreur) {
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) return;
    if (same_keyword(mot, "CONT")) {
      ++nombre;
      lire_point_designe<CIS_POINT_BRANCHE_PENDANTE>(*this, LES_POINTS_BRANCHES_PENDANTES, true, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      CIS_CONTROLE_MOT_FIN("FIN_BRAN");
      KVO_ASSERT_COMMANDE(nombre > 0, " Aucun point de branche defini", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

bool CIS_MORPHOLOGIE_SECTION::CIS_EXISTE_NOM_CONTOUR(std::string_view nom_contour, std::int32_t& position) const {
  return contour_du_nom(LES_CONTOURS, nom_contour, position) != nullptr;
}

bool CIS_MORPHOLOGIE_SECTION::CIS_EXISTE_POINT_CONTOUR(std::string_view nom_contour, std::int32_t numero,
                                                       std::int32_t& position) const {
  std::int32_t ix_contour = 0;
  const CIS_CONTOUR* contour = contour_du_nom(LES_CONTOURS, nom_contour, ix_contour);
  // Without this exit the loop below would go through a null contour. Position is written on
  // success alone, so callers must test the result before using it.
  if (contour == nullptr) return false;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(contour->LES_POINTS); ++i) {
    if (a_la_position<CIS_POINT_CONTOUR>(contour->LES_POINTS, i).NUMERO == numero) {
      position = i;
      return true;
    }
  }
  return false;
}

void CIS_MORPHOLOGIE_SECTION::CIS_NON_REPETITION_POINT_CONTOUR(std::string_view nom_contour, std::int32_t numero,
                                                               bool est_branche, bool& erreur) const {
  const std::string nom = text::fixed(nom_contour, LONGUEUR_NOM);
  const std::int32_t nombre_noeuds = VECTOR_NOMBRE(LES_NOEUDS);
  for (std::int32_t i = 1; i <= nombre_noeuds; ++i) {
    const auto& noeud = a_la_position<CIS_NOEUD_MORPHOLOGIE>(LES_NOEUDS, i);
    // While a point of node 2 is being read, node 1 is compared whole, node 2 without its last
    // record and the branch points whole. While a branch point is being read, every node is
    // compared whole and the branch list loses its last record. A contour point can thus serve
    // once in the entire morphology, in a node or in a branch.
    repetitions<CIS_POINT_NOEUD_MORPHOLOGIE>(noeud.LES_POINTS, nom, numero, !est_branche && i == nombre_noeuds,
                                             erreur);
  }
  repetitions<CIS_POINT_BRANCHE_PENDANTE>(LES_POINTS_BRANCHES_PENDANTES, nom, numero, est_branche, erreur);
}

void CIS_NOEUD_MORPHOLOGIE::CIS_GET_POINTS_CONTOUR_NOEUD(UEF_VECTOR& resultat, const UEF_VECTOR& contours) const {
  points_designes<CIS_POINT_NOEUD_MORPHOLOGIE>(resultat, LES_POINTS, contours);
}

void CIS_MORPHOLOGIE_SECTION::CIS_GET_POINTS_BRANCHES_PENDANTES(UEF_VECTOR& resultat,
                                                                const UEF_VECTOR& contours) const {
  points_designes<CIS_POINT_BRANCHE_PENDANTE>(resultat, LES_POINTS_BRANCHES_PENDANTES, contours);
}

void CIS_MORPHOLOGIE_SECTION::CIS_CALCUL_EMPRISE_CONTOUR() {
  // Zeroed before the early return, so a morphology without contours does not keep the extent of
  // an earlier call.
  Y_MIN = 0.0;
  Y_MAX = 0.0;
  Z_MIN = 0.0;
  Z_MAX = 0.0;
  if (VECTOR_NOMBRE(LES_CONTOURS) == 0) return;
  const CIS_CONTOUR& exterieur = a_la_position<CIS_CONTOUR>(LES_CONTOURS, 1);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(exterieur.LES_POINTS); ++i) {
    const CIS_POINT_CONTOUR& p = a_la_position<CIS_POINT_CONTOUR>(exterieur.LES_POINTS, i);
    // The extent starts from the contour's first point, wherever it lies.
    if (i == 1) {
      Y_MIN = Y_MAX = p.Y;
      Z_MIN = Z_MAX = p.Z;
    }
    // For Y values 2, 5 and 3 the first point sets 2 to 2, and the next ones lead to 2 to 5. Zero
    // enters the extent only if the contour reaches it.
    Y_MIN = std::min(Y_MIN, p.Y);
    Y_MAX = std::max(Y_MAX, p.Y);
    Z_MIN = std::min(Z_MIN, p.Z);
    Z_MAX = std::max(Z_MAX, p.Z);
  }
}

}  // namespace kvo
