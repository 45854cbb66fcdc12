// The automatic layout of a reinforcement zone on the faces of its contour:
// defaults, bar size, bars of every face and layer (lines along the sides
// of a polygon, whole rings for a circle), and the spacings laid.
#include "zones/reinforcement_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/steel_selection.h"
#include "core/text.h"
#include "zones/faces.h"
#include "zones/segment.h"

namespace kvo {
namespace {

// Ends of two sides closer than this are one vertex (0.001 m in single
// precision).
const double kJonction = static_cast<double>(0.001f);

// Defaults of the layout options (metres, radians).
const double kEnrobageDefaut = static_cast<double>(0.03f);

// The dispositions, by their code.
bool stricte(std::int32_t code) { return code == 2 || code == 4 || code == 6; }
bool sur_parois(std::int32_t code) { return code == 3 || code == 5 || code == 7 || code == 9; }
bool superieure(std::int32_t code) { return code == 2 || code == 3; }
bool inferieure(std::int32_t code) { return code == 4 || code == 5; }
bool laterale(std::int32_t code) { return code == 6 || code == 7; }

bool circulaire(const KVO_ZONE& contour) { return EST_RENSEIGNE_DOUBLE(contour.m_le_diametre); }

// The five face lists of one outline, created empty and freed with the
// record.
struct Faces {
  explicit Faces(const NomsFaces& noms) {
    VECTOR_CREER(sup, noms.sup, KVO_SEGMENT());
    VECTOR_CREER(inf, noms.inf, KVO_SEGMENT());
    VECTOR_CREER(droite, noms.droite, KVO_SEGMENT());
    VECTOR_CREER(gauche, noms.gauche, KVO_SEGMENT());
    VECTOR_CREER(tous, noms.tous, KVO_SEGMENT());
  }
  ~Faces() {
    for (UEF_VECTOR* v : {&sup, &inf, &droite, &gauche, &tous}) VECTOR_DETRUIRE(*v);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  // Sorts the sides of the outline into the lists, emptied first.
  void trier(const KVO_ZONE& contour, double deviation, bool strict, bool& erreur) {
    for (UEF_VECTOR* v : {&sup, &inf, &droite, &gauche, &tous}) VECTOR_VIDER(*v);
    KVO_SELECTIONNER_SEGMENTS_CONTOUR(contour.m_les_points, contour.GET_NUMERO_ZONE_SC2(true), deviation, strict,
                                      sup, inf, droite, gauche, tous, erreur);
  }

  UEF_VECTOR sup;
  UEF_VECTOR inf;
  UEF_VECTOR droite;
  UEF_VECTOR gauche;
  UEF_VECTOR tous;
};

// A face of the outer outline must hold a side: the command error otherwise.
// True when the face may be laid.
bool face_trouvee(const UEF_VECTOR& face, std::string_view message, bool& erreur) {
  KVO_ASSERT_COMMANDE(VECTOR_NOMBRE(face) > 0, message, erreur);
  return !erreur;
}

// Lays the faces of the disposition on one outline. The checks of an empty
// face belong to the outer outline of the first layout; a circular outline
// lays its rings once, whatever the number of its faces.
void poser_faces(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, Faces& faces, const ReglesPose& regles,
                 bool controles, bool& erreur) {
  const std::int32_t code = zone.m_la_disposition;
  const auto poser = [&](const UEF_VECTOR& face, bool coins) {
    zone.KVO_FERRAILLER_SEGMENTS(contour, face, zone.m_l_enrobage, regles.espacement_mini, regles.espacement_maxi,
                                 coins, erreur, regles.barres_par_anneau);
  };
  if (superieure(code) || inferieure(code)) {
    const UEF_VECTOR& face = superieure(code) ? faces.sup : faces.inf;
    const char* message = superieure(code) ? " Aucun cote du contour detecte en face supérieure"
                                           : " Aucun cote du contour detecte en face inférieure";
    if (controles && !face_trouvee(face, message, erreur)) return;
    poser(face, true);
  } else if (laterale(code)) {
    bool droite = true;
    if (controles) droite = face_trouvee(faces.droite, " Aucun cote du contour detecte en face laterale droite", erreur);
    if (droite) poser(faces.droite, false);
    bool gauche = true;
    if (controles) gauche = face_trouvee(faces.gauche, " Aucun cote du contour detecte en face laterale gauche", erreur);
    if (gauche && !circulaire(contour)) poser(faces.gauche, false);
  } else {
    poser(faces.tous, true);
  }
}

// The measured spacings of one layout: largest, smallest and sum in the
// zone, the number of them here.
void mesurer_espacements(KVO_FERRAILLAGE& zone, std::int32_t premier, std::int32_t& nombre) {
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  const std::int32_t dernier = n / zone.m_le_nombre_lits_maxi;
  const auto point = [&](std::int32_t i) { return KVO_CP_POINT(*zone.m_les_points.element(i)); };
  for (std::int32_t i = premier; i <= dernier; ++i) {
    double s = KVO_DISTANCE_POINTS(point(i - 1), point(i));
    if (i < n) s = std::min(s, KVO_DISTANCE_POINTS(point(i), point(i + 1)));
    zone.ESPACEMENT_MAX_EFFECTIF = std::max(zone.ESPACEMENT_MAX_EFFECTIF, s);
    zone.ESPACEMENT_MIN_EFFECTIF = std::min(zone.ESPACEMENT_MIN_EFFECTIF, s);
    zone.ESPACEMENT_MOYEN_EFFECTIF += s;
    ++nombre;
  }
}

// The console warning of spacings outside the zone's bounds; true when
// they hold.
bool espacements_verifies(const KVO_FERRAILLAGE& zone) {
  if (!(zone.ESPACEMENT_MAX_EFFECTIF > zone.m_l_espacement_maxi) &&
      !(zone.ESPACEMENT_MIN_EFFECTIF < zone.m_l_espacement_mini))
    return true;
  report_list({" ATTENTION  - Espacements max ou min non verifies : "});
  report_list({"  - Espacement max effectif : ", KVO_CHAINE_NUMERIQUE_DOUBLE(zone.ESPACEMENT_MAX_EFFECTIF)});
  report_list({"  - Espacement min effectif : ", KVO_CHAINE_NUMERIQUE_DOUBLE(zone.ESPACEMENT_MIN_EFFECTIF)});
  report_list({"  - Ecartement_aciers_max   : ", KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_l_espacement_maxi)});
  report_list({"  - Ecartement_aciers_min   : ", KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_l_espacement_mini)});
  return false;
}

// The bar sizes when none is selected: the explicit layer's own diameter,
// else 20 and 25 mm; the zone's diameter becomes the last size.
void choisir_barres(KVO_FERRAILLAGE& zone) {
  if (VECTOR_NOMBRE(zone.m_la_selection_aciers) == 0) {
    if (EST_RENSEIGNE_INTEGER(zone.m_le_nombre_barres) && EST_RENSEIGNE_DOUBLE(zone.m_le_diametre)) {
      KVO_AJOUTER_SELECTION(zone.m_la_selection_aciers,
                            text::fixed("P_" + std::to_string(std::lround(1000.0 * zone.m_le_diametre)), 4));
    } else {
      KVO_AJOUTER_SELECTION(zone.m_la_selection_aciers, "P_20");
      KVO_AJOUTER_SELECTION(zone.m_la_selection_aciers, "P_25");
    }
  }
  const std::int32_t n = VECTOR_NOMBRE(zone.m_la_selection_aciers);
  const KVO_SELECTION_ACIER derniere = KVO_CP_SELECTION_ACIER(*zone.m_la_selection_aciers.element(n));
  zone.m_le_diametre = derniere.m_le_diametre / 1000.0;
}

void appliquer_defauts(KVO_FERRAILLAGE& zone) {
  if (!EST_RENSEIGNE_DOUBLE(zone.m_l_enrobage)) zone.m_l_enrobage = kEnrobageDefaut;
  if (!EST_RENSEIGNE_INTEGER(zone.m_le_nombre_lits_maxi)) zone.m_le_nombre_lits_maxi = 1;
  if (!EST_RENSEIGNE_DOUBLE(zone.m_la_distance_lits)) zone.m_la_distance_lits = zone.m_le_diametre;
  if (!EST_RENSEIGNE_DOUBLE(zone.m_l_espacement_maxi)) zone.m_l_espacement_maxi = ESPACEMENT_MAXI_DEFAUT;
  if (!EST_RENSEIGNE_DOUBLE(zone.m_l_espacement_mini)) zone.m_l_espacement_mini = ESPACEMENT_MINI_DEFAUT;
  if (!EST_RENSEIGNE_DOUBLE(zone.m_la_deviation_maxi)) zone.m_la_deviation_maxi = std::acos(0.0) / 2.0;
}

// The point at the distance along the unit vector.
KVO_POINT decale(const KVO_POINT& p, const PlaneVector& u, double distance) {
  KVO_POINT q = p;
  q.m_le_y = p.m_le_y + distance * u[0];
  q.m_le_z = p.m_le_z + distance * u[1];
  return q;
}

// The bar centre at a vertex: along the bisector, at the distance from
// both sides.
KVO_POINT centre_barre(const KVO_POINT& sommet, double distance) {
  const CoinSegment coin = coin_du_point(sommet);
  return decale(sommet, coin.bissecteur, distance / std::sin(std::fabs(coin.demi_angle)));
}

}  // namespace

bool poser_disposition(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms, const ReglesPose& regles,
                       bool& erreur) {
  const std::int32_t code = zone.m_la_disposition;
  zone.LONGUEUR_FERRAILLEE = 0.0;
  zone.ESPACEMENT_MAX_EFFECTIF = -1.0;
  zone.ESPACEMENT_MIN_EFFECTIF = 1.0;
  zone.ESPACEMENT_MOYEN_EFFECTIF = 0.0;
  std::int32_t nombre = 0;
  Faces faces(noms);
  faces.trier(contour, zone.m_la_deviation_maxi, stricte(code), erreur);
  poser_faces(zone, contour, faces, regles, regles.controle_faces, erreur);
  mesurer_espacements(zone, 2, nombre);
  if (sur_parois(code)) {
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(contour.m_les_sous_zones); ++i) {
      const KVO_ZONE* evidement = zone_de(contour.m_les_sous_zones.element(i));
      if (evidement == nullptr || !evidement->est(ZoneKind::Evidement)) continue;
      const std::int32_t premier = VECTOR_NOMBRE(zone.m_les_points) + 1;
      faces.trier(*evidement, zone.m_la_deviation_maxi, false, erreur);
      if (!erreur) poser_faces(zone, *evidement, faces, regles, false, erreur);
      mesurer_espacements(zone, premier + 1, nombre);
    }
  }
  // With fewer than two bars per line nothing is measured: no spacing.
  if (nombre > 0) zone.ESPACEMENT_MOYEN_EFFECTIF /= nombre;
  if (!erreur && VECTOR_NOMBRE(zone.m_les_points) == 0) {
    // An empty zone would be refused by the engine at its hand-over.
    KVO_ERREUR_COMMANDE("Ferraillage automatique : aucune barre disposee dans la zone : " +
                            std::string(text::trim_right(zone.GET_NOM_ZONE())),
                        erreur);
    return false;
  }
  if (nombre == 0) return true;
  return espacements_verifies(zone);
}

void KVO_FERRAILLAGE::KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(KVO_ZONE& contour, bool& erreur) {
  appliquer_defauts(*this);
  // A smallest spacing given alone may pass the default largest one.
  KVO_CONTROLE_ESPACEMENTS(erreur);
  if (erreur) return;
  choisir_barres(*this);
  ReglesPose regles;
  regles.espacement_mini = m_l_espacement_mini;
  regles.espacement_maxi = m_l_espacement_maxi;
  regles.controle_faces = true;
  const NomsFaces noms{"KVO_Traiter_ferraillage_automatique:les_segments_sup",
                       "KVO_Traiter_ferraillage_automatique:les_segments_inf",
                       "KVO_Traiter_ferraillage_automatique:les_segments_droite",
                       "KVO_Traiter_ferraillage_automatique:les_segments_gauche",
                       "Kvo_segments_moyens_parois:tous_les_segments"};
  poser_disposition(*this, contour, noms, regles, erreur);
}

void KVO_FERRAILLAGE::KVO_FERRAILLER_SEGMENTS(const KVO_ZONE& contour, const UEF_VECTOR& face, double enrobage,
                                              double espacement_mini, double espacement_maxi, bool coins,
                                              bool& erreur, std::optional<std::int32_t> barres_par_anneau) {
  // Around a void the bars go outside its outline, into the concrete.
  const double sigma = contour.est(ZoneKind::Evidement) ? -1.0 : 1.0;
  const std::int32_t lits = m_le_nombre_lits_maxi;
  if (circulaire(contour)) {
    std::int32_t nombre = 0;
    for (std::int32_t k = 1; k <= lits; ++k) {
      const double db =
          contour.m_le_diametre - sigma * 2.0 * (enrobage + m_le_diametre / 2.0 + (k - 1) * m_la_distance_lits);
      const double longueur = 2.0 * db * std::acos(0.0);
      if (k == 1) {
        if (barres_par_anneau) {
          nombre = *barres_par_anneau;
        } else if (VECTOR_NOMBRE(m_les_points) == 0) {
          nombre = static_cast<std::int32_t>(std::ceil(longueur / espacement_maxi));
        } else {
          nombre = VECTOR_NOMBRE(m_les_points);
        }
      }
      if (!erreur)
        KVO_CREER_POINTS_NON_NUMEROTES_ARC(db, 0.0, 0.0, HUGE_NON_RENSEIGNE<double>, HUGE_NON_RENSEIGNE<double>,
                                           nombre, erreur);
      LONGUEUR_FERRAILLEE = longueur;
    }
    return;
  }
  const std::int32_t n = VECTOR_NOMBRE(face);
  const double distance = sigma * (enrobage + m_le_diametre / 2.0);
  // Bars laid on each other end the laying: one report is enough.
  const bool erreur_anterieure = erreur;
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_SEGMENT s = KVO_CP_SEGMENT(*face.element(i));
    const KVO_SEGMENT avant = KVO_CP_SEGMENT(*face.element((i + n - 2) % n + 1));
    const KVO_SEGMENT apres = KVO_CP_SEGMENT(*face.element(i % n + 1));
    const bool origine_jointe = KVO_DISTANCE_POINTS(s.point_origine, avant.point_extremite) < kJonction;
    const bool extremite_jointe = KVO_DISTANCE_POINTS(s.point_extremite, apres.point_origine) < kJonction;
    // A joined vertex carries one bar, laid by the first side at a closed
    // face's start and by the side before it elsewhere.
    const bool au_debut = i == 1 ? (origine_jointe || coins) : !origine_jointe;
    const bool a_la_fin = i == n ? (!extremite_jointe && coins) : true;
    KVO_POINT p1 = centre_barre(s.point_origine, distance);
    KVO_POINT p2 = centre_barre(s.point_extremite, distance);
    LONGUEUR_FERRAILLEE += KVO_DISTANCE_POINTS(p1, p2);
    KVO_CREER_POINTS_SUR_SEGMENT(p1, p2, espacement_mini, espacement_maxi, au_debut, a_la_fin, erreur);
    if (erreur && !erreur_anterieure) return;
    for (std::int32_t k = 2; k <= lits; ++k) {
      p1 = decale(p1, coin_du_point(s.point_origine).perpendiculaire, sigma * m_la_distance_lits);
      p2 = decale(p2, coin_du_point(s.point_extremite).perpendiculaire, sigma * m_la_distance_lits);
      KVO_CREER_POINTS_SUR_SEGMENT(p1, p2, espacement_mini, espacement_maxi, au_debut, a_la_fin, erreur);
      if (erreur && !erreur_anterieure) return;
    }
  }
}

}  // namespace kvo
