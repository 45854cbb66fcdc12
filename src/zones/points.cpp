// The POIN sub-block of a zone (single points, arcs, circles and lines) and
// the point generators that the shapes and the reinforcement layout share.
#include "zones/points.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "input/term_reading.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "protocol/block_words.h"
#include "zones/segment.h"
#include "zones/shape_geometry.h"

namespace kvo {
namespace {

// Largest number a point of the data may carry.
constexpr std::int32_t kNumeroDonneeMaxi = 9999;

std::string texte_entier(std::int32_t n) { return KVO_CHAINE_NUMERIQUE_ENTIER(n); }

// Whether a numbered item of g groups of n points starting at the number
// passes the largest number of the data (64-bit: no overflow).
bool numeros_trop_grands(std::int32_t premier, std::int32_t groupes, std::int32_t nombre) {
  return std::int64_t{premier} + std::int64_t{groupes} * std::int64_t{nombre} - 1 > kNumeroDonneeMaxi;
}

// Reads the value of a valued word after its repetition check, then the
// bound of its kind.
void lire_reel_points(std::string_view mot, double& valeur, Grandeur grandeur, bool& erreur) {
  KVO_NON_REPETITION_DOUBLE(mot, valeur, erreur);
  if (!erreur) AND_LIRE_REEL_D(valeur, grandeur, mot, erreur);
}

// A count or a first number (the numbers it generates are bounded at the
// end word): 2147483647 is refused by name, never left to stand for a value
// not given.
void lire_entier_points(std::string_view mot, std::int32_t& valeur, bool& erreur) {
  KVO_NON_REPETITION_INTEGER(mot, valeur, erreur);
  if (!erreur) AND_LIRE_COMPTAGE(valeur, mot, erreur);
}

// An integer that must be strictly positive; the message otherwise.
void lire_entier_positif(std::string_view mot, std::int32_t& valeur, std::string_view message, bool& erreur) {
  lire_entier_points(mot, valeur, erreur);
  if (!erreur && valeur <= 0) KVO_ERREUR_COMMANDE(message, erreur);
}

// The word, which must be the one expected; KVO_ATTRIBUT_INCORRECT
// otherwise. False on any error.
bool mot_attendu_points(std::string_view attendu, bool& erreur) {
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  if (erreur) return false;
  if (!same_keyword(mot, attendu)) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return false;
  }
  return true;
}

// The checks shared by the arc and the line at their end word: numbers of
// the data and, for groups, the bar diameter.
void controler_numeros(const KVO_ZONE& zone, std::int32_t premier, std::int32_t nombre, std::int32_t groupes,
                       bool& erreur) {
  const std::string trop_grand = "numero genere trop grand > " + texte_entier(kNumeroDonneeMaxi);
  if (erreur) return;
  if (numeros_trop_grands(premier, 1, nombre)) {
    KVO_ERREUR_COMMANDE(trop_grand, erreur);
    return;
  }
  if (!EST_RENSEIGNE_INTEGER(groupes)) return;
  if (numeros_trop_grands(premier, groupes, nombre)) {
    KVO_ERREUR_COMMANDE(trop_grand, erreur);
    return;
  }
  if (!EST_RENSEIGNE_DOUBLE(zone.m_le_diametre))
    KVO_ERREUR_COMMANDE(" Le diametre des aciers doit precéder la définition des points", erreur);
}

// GROU: a positive count, in a reinforcement zone only.
void lire_groupe(const KVO_ZONE& zone, std::string_view mot, std::int32_t& groupes, bool& erreur) {
  lire_entier_positif(mot, groupes, "cardinalité groupe negatif ou nul", erreur);
  if (!erreur && !zone.est(ZoneKind::Ferraillage)) KVO_ATTRIBUT_INCORRECT(mot, erreur);
}

KVO_POINT point_en(double y, double z) {
  KVO_POINT p;
  p.m_le_y = y;
  p.m_le_z = z;
  return p;
}

// The points of an arc: N positions from the start angle by the step
// (radians), numbered from the first or generated.
void poser_arc(KVO_ZONE& zone, double diametre, double yc, double zc, double theta, double pas, std::int32_t nombre,
               std::int32_t premier, bool& erreur) {
  std::int32_t i = 0;
  for (const ShapePoint& position : arc_outline(diametre, yc, zc, theta, pas, nombre)) {
    const std::int32_t numero = premier == kNumeroPointGenere ? kNumeroPointGenere : premier + i++;
    ajouter_point_zone(zone, point_en(position.y, position.z), numero, erreur);
  }
}

constexpr double kDegre = std::numbers::pi / 180.0;

}  // namespace

std::int32_t ajouter_point_zone(KVO_ZONE& zone, KVO_POINT point, std::int32_t numero, bool& erreur) {
  KVO_ZONE_GENERALISEE& section = section_de(zone);
  if (numero == kNumeroPointGenere) section.INC_NUMERO_COURANT_POINT_ZONE_TYPE(numero);
  point.m_le_numero = numero;
  section.INC_NUMERO_COURANT_POINT_SECTION_SC2();
  point.m_le_numero_sc2 = section.GET_NUMERO_COURANT_POINT_SECTION_SC2();
  zone.KVO_CONTROLE_DUPLICATION_POINT(point, erreur);
  VECTOR_AJOUTER(zone.m_les_points, point);
  return numero;
}

bool numeros_generes_admis(const KVO_ZONE& zone, double nombre, bool& erreur) {
  const std::int64_t reste =
      std::int64_t{kNumeroPointMaxi} - section_de(zone).GET_NUMERO_COURANT_POINT_ZONE_TYPE();
  if (nombre <= static_cast<double>(reste)) return true;
  KVO_ERREUR_COMMANDE(" Numero de point incorrect >" + texte_entier(kNumeroPointMaxi), erreur);
  return false;
}

void KVO_ZONE::KVO_DECODER_POINTS(bool& erreur) {
  std::int32_t items = 0;
  std::string mot;
  while (!erreur) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (same_keyword(mot, "NUME") || same_keyword(mot, "POIN")) {
      ++items;
      KVO_DECODER_POINT(erreur, same_keyword(mot, "POIN"));
    } else if (same_keyword(mot, "ARC")) {
      ++items;
      KVO_DECODER_ARC(false, erreur);
    } else if (same_keyword(mot, "CERC")) {
      ++items;
      KVO_DECODER_ARC(true, erreur);
    } else if (same_keyword(mot, "DROI")) {
      ++items;
      KVO_DECODER_DROITE(erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_POIN");
      if (items == 0) KVO_ERREUR_COMMANDE(" Aucun point n est defini", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void KVO_ZONE::KVO_DECODER_POINT(bool& erreur, bool forme_poin) {
  std::int32_t numero = HUGE_NON_RENSEIGNE<std::int32_t>;
  double y = HUGE_NON_RENSEIGNE<double>;
  double z = HUGE_NON_RENSEIGNE<double>;
  if (forme_poin && !mot_attendu_points("NUME", erreur)) return;
  AND_LIRE_ENTIER(numero, erreur);
  // A coordinate not announced by its word is refused: it would stay
  // undefined.
  if (!erreur && mot_attendu_points("Y", erreur)) AND_LIRE_REEL_D(y, Grandeur::coordonnee, "Y", erreur);
  if (!erreur && mot_attendu_points("Z", erreur)) AND_LIRE_REEL_D(z, Grandeur::coordonnee, "Z", erreur);
  if (!erreur && forme_poin) mot_attendu_points("FIN_", erreur);
  if (erreur) return;
  if (numero < 1 || numero > kNumeroDonneeMaxi) {
    KVO_ERREUR_COMMANDE(" Numero de point incorrect : < 1 ou >" + texte_entier(kNumeroDonneeMaxi), erreur);
    return;
  }
  ajouter_point_zone(*this, point_en(y, z), numero, erreur);
}

void KVO_ZONE::KVO_DECODER_ARC(bool cercle, bool& erreur) {
  double y_centre = HUGE_NON_RENSEIGNE<double>;
  double z_centre = HUGE_NON_RENSEIGNE<double>;
  double diametre = HUGE_NON_RENSEIGNE<double>;
  double origine = HUGE_NON_RENSEIGNE<double>;
  double extremite = HUGE_NON_RENSEIGNE<double>;
  std::int32_t nombre = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t groupes = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t premier = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (same_keyword(mot, "Y_CE")) {
      lire_reel_points(mot, y_centre, Grandeur::coordonnee, erreur);
    } else if (same_keyword(mot, "Z_CE")) {
      lire_reel_points(mot, z_centre, Grandeur::coordonnee, erreur);
    } else if (same_keyword(mot, "DIAM")) {
      lire_reel_points(mot, diametre, Grandeur::dimension, erreur);
      if (!erreur && !(diametre > 0.0)) KVO_ERREUR_COMMANDE("diametre negatif ou nul", erreur);
    } else if (same_keyword(mot, "NOMB")) {
      lire_entier_positif(mot, nombre, "nombre negatif ou nul", erreur);
    } else if (same_keyword(mot, "GROU")) {
      lire_groupe(*this, mot, groupes, erreur);
    } else if (same_keyword(mot, "NUME")) {
      lire_entier_positif(mot, premier, "numero de point negatif ou nul", erreur);
    } else if (!cercle && same_keyword(mot, "ORIG")) {
      lire_reel_points(mot, origine, Grandeur::angle, erreur);
    } else if (!cercle && same_keyword(mot, "EXTR")) {
      lire_reel_points(mot, extremite, Grandeur::angle, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN(cercle ? "FIN_CERC" : "FIN_ARC");
      break;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
    if (erreur) return;
  }
  KVO_ASSERT_RENSEIGNE_DOUBLE(y_centre, "Y_CE", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(z_centre, "Z_CE", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(diametre, "DIAM", erreur);
  if (!cercle) {
    KVO_ASSERT_RENSEIGNE_DOUBLE(origine, "ORIG", erreur);
    KVO_ASSERT_RENSEIGNE_DOUBLE(extremite, "EXTR", erreur);
  }
  KVO_ASSERT_RENSEIGNE_INTEGER(nombre, "NOMB", erreur);
  KVO_ASSERT_RENSEIGNE_INTEGER(premier, "NUME", erreur);
  controler_numeros(*this, premier, nombre, groupes, erreur);
  if (erreur) return;
  if (!EST_RENSEIGNE_INTEGER(groupes)) {
    KVO_CREER_POINTS_ARC(diametre, y_centre, z_centre, origine, extremite, nombre, premier, erreur);
    if (cercle && est(ZoneKind::Contour)) m_le_diametre = diametre;
    return;
  }
  // Each position becomes g bars one bar diameter apart along the arc,
  // centred on it: delta is the angle (degrees) of one bar diameter.
  const double delta = 90.0 * m_le_diametre / (diametre / 2.0) / (std::numbers::pi / 2.0);
  const double decalage = (1.0 - groupes) / 2.0 * delta;
  if (cercle) {
    origine = decalage;
    extremite = decalage + 360.0 * (nombre - 1) / nombre;
  } else {
    origine += decalage;
    extremite += decalage;
  }
  for (std::int32_t k = 1; k <= groupes; ++k) {
    KVO_CREER_POINTS_ARC(diametre, y_centre, z_centre, origine, extremite, nombre, premier, erreur);
    origine += delta;
    extremite += delta;
    premier += nombre;
  }
}

void KVO_ZONE::KVO_DECODER_DROITE(bool& erreur) {
  KVO_POINT origine;
  KVO_POINT extremite;
  std::int32_t nombre = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t groupes = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t premier = HUGE_NON_RENSEIGNE<std::int32_t>;
  bool avec_origine = true;
  bool avec_extremite = true;
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (same_keyword(mot, "Y_OR")) {
      lire_reel_points(mot, origine.m_le_y, Grandeur::coordonnee, erreur);
    } else if (same_keyword(mot, "Z_OR")) {
      lire_reel_points(mot, origine.m_le_z, Grandeur::coordonnee, erreur);
    } else if (same_keyword(mot, "Y_EX")) {
      lire_reel_points(mot, extremite.m_le_y, Grandeur::coordonnee, erreur);
    } else if (same_keyword(mot, "Z_EX")) {
      lire_reel_points(mot, extremite.m_le_z, Grandeur::coordonnee, erreur);
    } else if (same_keyword(mot, "NOMB")) {
      lire_entier_positif(mot, nombre, "nombre points negatif ou nul", erreur);
    } else if (same_keyword(mot, "GROU")) {
      lire_groupe(*this, mot, groupes, erreur);
    } else if (same_keyword(mot, "NUME")) {
      lire_entier_positif(mot, premier, "numero negatif ou nul", erreur);
    } else if (same_keyword(mot, "ORIG")) {
      KVO_ASSERT_COMMANDE(avec_origine, "répétition option origine", erreur);
      avec_origine = false;
    } else if (same_keyword(mot, "EXTR")) {
      KVO_ASSERT_COMMANDE(avec_extremite, "répétition option extremite", erreur);
      avec_extremite = false;
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_DROI");
      break;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
    if (erreur) return;
  }
  KVO_ASSERT_RENSEIGNE_DOUBLE(origine.m_le_y, "Y_OR", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(origine.m_le_z, "Z_OR", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(extremite.m_le_y, "Y_EX", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(extremite.m_le_z, "Z_EX", erreur);
  KVO_ASSERT_RENSEIGNE_INTEGER(nombre, "NOMB", erreur);
  KVO_ASSERT_RENSEIGNE_INTEGER(premier, "NUME", erreur);
  // A line of one point has no step, one of coincident ends no direction.
  if (!erreur && nombre < 2) KVO_ERREUR_COMMANDE("Droite : au moins deux points doivent être definis", erreur);
  controler_numeros(*this, premier, nombre, groupes, erreur);
  if (erreur) return;
  const double longueur = KVO_DISTANCE_POINTS(origine, extremite);
  if (!(longueur > 0.0)) {
    KVO_ERREUR_COMMANDE(" Origine et extremites de la droite confondus", erreur);
    return;
  }
  if (!EST_RENSEIGNE_INTEGER(groupes)) {
    KVO_CREER_NOMBRE_POINTS_SUR_SEGMENT(origine, extremite, nombre - 2, premier, avec_origine, avec_extremite, erreur);
    return;
  }
  // Each position becomes g bars one bar diameter apart along the line.
  const PlaneVector u = KVO_VECTEUR_POINTS_NORMALISE(origine, extremite);
  double decalage = m_le_diametre * (1.0 - groupes) / 2.0;
  for (std::int32_t k = 1; k <= groupes; ++k) {
    KVO_POINT o = point_en(origine.m_le_y + decalage * u[0], origine.m_le_z + decalage * u[1]);
    KVO_POINT e = point_en(extremite.m_le_y + decalage * u[0], extremite.m_le_z + decalage * u[1]);
    KVO_CREER_NOMBRE_POINTS_SUR_SEGMENT(o, e, nombre - 2, premier, avec_origine, avec_extremite, erreur);
    decalage += m_le_diametre;
    premier += nombre;
  }
}

void KVO_ZONE::KVO_CREER_POINTS_ARC(double diametre, double y_centre, double z_centre, double origine,
                                    double extremite, std::int32_t nombre, std::int32_t premier, bool& erreur) {
  double theta = 0.0;
  double pas = 2.0 * std::numbers::pi / nombre;
  if (EST_RENSEIGNE_DOUBLE(origine)) {
    theta = origine * kDegre;
    // The step is only taken between two points or more.
    pas = nombre > 1 ? (extremite - origine) * kDegre / (nombre - 1) : 0.0;
  }
  poser_arc(*this, diametre, y_centre, z_centre, theta, pas, nombre, premier, erreur);
}

void KVO_ZONE::KVO_CREER_POINTS_NON_NUMEROTES_ARC(double diametre, double y_centre, double z_centre, double origine,
                                                  double extremite, std::int32_t nombre, bool& erreur) {
  double theta = 0.0;
  double pas = 2.0 * std::numbers::pi / nombre;
  if (EST_RENSEIGNE_DOUBLE(origine)) {
    theta = origine * kDegre;
    pas = (extremite - origine) * kDegre / nombre;
  }
  poser_arc(*this, diametre, y_centre, z_centre, theta, pas, nombre, kNumeroPointGenere, erreur);
}

void KVO_ZONE::KVO_CREER_NOMBRE_POINTS_SUR_SEGMENT(const KVO_POINT& origine, const KVO_POINT& extremite,
                                                   std::int32_t interieurs, std::int32_t premier, bool avec_origine,
                                                   bool avec_extremite, bool& erreur) {
  const PlaneVector u = KVO_VECTEUR_POINTS_NORMALISE(origine, extremite);
  const double pas = KVO_DISTANCE_POINTS(origine, extremite) / (interieurs + 1);
  for (std::int32_t i = 0; i <= interieurs + 1; ++i) {
    const bool faite = (i > 0 && i <= interieurs) || (i == 0 && avec_origine) || (i == interieurs + 1 && avec_extremite);
    if (!faite) continue;
    const double d = i * pas;
    ajouter_point_zone(*this, point_en(origine.m_le_y + d * u[0], origine.m_le_z + d * u[1]), premier + i, erreur);
  }
}

void KVO_ZONE::KVO_CREER_POINTS_SUR_SEGMENT(const KVO_POINT& origine, const KVO_POINT& extremite,
                                            double espacement_mini, double espacement_maxi, bool avec_origine,
                                            bool avec_extremite, bool& erreur) {
  const double longueur = KVO_DISTANCE_POINTS(origine, extremite);
  // The count is bounded before it becomes an integer: a tiny largest
  // spacing must neither overflow nor lay points for minutes.
  const double estimation = std::floor(longueur / espacement_maxi) - 1.0;
  if (!numeros_generes_admis(*this, estimation + 3.0, erreur)) return;
  std::int64_t n = estimation > 0.0 ? static_cast<std::int64_t>(estimation) : 0;
  double s = longueur / static_cast<double>(n + 1);
  bool sans_extremite = false;
  if (s > espacement_maxi) {
    ++n;
    s = longueur / static_cast<double>(n + 1);
    KVO_ASSERT(s <= espacement_maxi, "KVO_Creer_points_sur_segment : Distance maximale non verifiee cas 1");
  } else if (s < espacement_mini && n > 0) {
    --n;
    s = longueur / static_cast<double>(n + 1);
    if (s > espacement_maxi) {
      ++n;
      s = longueur / static_cast<double>(n + 1);
      KVO_ASSERT(s <= espacement_maxi, "KVO_Creer_points_sur_segment : Distance maximale non verifiee cas 2");
    }
  } else if (s < espacement_mini) {
    sans_extremite = true;
    s = espacement_mini;
    KVO_ASSERT(espacement_mini <= espacement_maxi,
               "KVO_Creer_points_sur_segment :  Distance maximale non verifiee cas 3");
  }
  KVO_ASSERT(s <= espacement_maxi, "KVO_Creer_points_sur_segment :  Distance maximale non verifiee cas 4");
  const std::int64_t debut = avec_origine ? 0 : 1;
  const std::int64_t fin = avec_extremite && !sans_extremite ? n + 1 : n;
  if (!numeros_generes_admis(*this, static_cast<double>(fin - debut + 1), erreur)) return;
  // A segment of no length lays at most its origin: its direction is unused.
  const PlaneVector u = longueur > 0.0 ? KVO_VECTEUR_POINTS_NORMALISE(origine, extremite) : PlaneVector{0.0, 0.0};
  for (std::int64_t i = debut; i <= fin; ++i) {
    KVO_POINT p = origine;
    const double d = static_cast<double>(i) * s;
    p.m_le_y = origine.m_le_y + d * u[0];
    p.m_le_z = origine.m_le_z + d * u[1];
    // Its own flag: an earlier command error is no duplicate.
    bool doublon = false;
    ajouter_point_zone(*this, p, kNumeroPointGenere, doublon);
    if (doublon) {
      // Bars laid on each other (layers or spacings too close for their
      // positions to differ): a data error, reported with the point found.
      erreur = true;
      return;
    }
  }
}

}  // namespace kvo
