// The automatic layout of a reinforcement zone on the faces of its contour:
// defaults, bar size, bars of every face and layer (lines along the sides
// of a polygon, whole rings for a circle), and the spacings laid.
#include "zones/reinforcement_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/steel_selection.h"
#include "core/text.h"
#include "zones/faces.h"
#include "zones/grid_squares.h"
#include "zones/outline_index.h"
#include "zones/points.h"
#include "zones/segment.h"
#include "zones/zone_tree.h"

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

// Calls poser(face, corner bars) on each face of the disposition of one
// outline. The checks of an empty face belong to the outer outline of the
// first layout; a circular outline lays its rings once, whatever the
// number of its faces.
template <class Poser>
void pour_chaque_face(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, Faces& faces, bool controles,
                      bool& erreur, Poser&& poser) {
  const std::int32_t code = zone.m_la_disposition;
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

void poser_faces(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, Faces& faces, const ReglesPose& regles,
                 bool controles, bool& erreur) {
  pour_chaque_face(zone, contour, faces, controles, erreur, [&](const UEF_VECTOR& face, bool coins) {
    zone.KVO_FERRAILLER_SEGMENTS(contour, face, zone.m_l_enrobage, regles.espacement_mini, regles.espacement_maxi,
                                 coins, erreur, regles.barres_par_anneau);
  });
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
  report_list({"  - Espacement max effectif : ",
               KVO_CHAINE_NUMERIQUE_DOUBLE(zone.ESPACEMENT_MAX_EFFECTIF)});
  report_list({"  - Espacement min effectif : ",
               KVO_CHAINE_NUMERIQUE_DOUBLE(zone.ESPACEMENT_MIN_EFFECTIF)});
  report_list(
      {"  - Ecartement_aciers_max   : ", KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_l_espacement_maxi)});
  report_list(
      {"  - Ecartement_aciers_min   : ", KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_l_espacement_mini)});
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

// One line of bars along a side of a face: its ends on the first layer,
// the side's normals at its ends (the further layers move along them) and
// whether it carries its end bars.
struct LigneBarres {
  KVO_POINT p1;
  KVO_POINT p2;
  PlaneVector n1{};
  PlaneVector n2{};
  bool au_debut = false;
  bool a_la_fin = false;
};

// The lines of a polygonal face, the bar centres at the distance (signed:
// negative around a void) from its sides.
std::vector<LigneBarres> lignes_de_face(const UEF_VECTOR& face, double distance, bool coins) {
  const std::int32_t n = VECTOR_NOMBRE(face);
  std::vector<LigneBarres> lignes;
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_SEGMENT s = KVO_CP_SEGMENT(*face.element(i));
    const KVO_SEGMENT avant = KVO_CP_SEGMENT(*face.element((i + n - 2) % n + 1));
    const KVO_SEGMENT apres = KVO_CP_SEGMENT(*face.element(i % n + 1));
    const bool origine_jointe = KVO_DISTANCE_POINTS(s.point_origine, avant.point_extremite) < kJonction;
    const bool extremite_jointe = KVO_DISTANCE_POINTS(s.point_extremite, apres.point_origine) < kJonction;
    LigneBarres l;
    // A joined vertex carries one bar, laid by the first side at a closed
    // face's start and by the side before it elsewhere.
    l.au_debut = i == 1 ? (origine_jointe || coins) : !origine_jointe;
    l.a_la_fin = i == n ? (!extremite_jointe && coins) : true;
    l.p1 = centre_barre(s.point_origine, distance);
    l.p2 = centre_barre(s.point_extremite, distance);
    l.n1 = coin_du_point(s.point_origine).perpendiculaire;
    l.n2 = coin_du_point(s.point_extremite).perpendiculaire;
    lignes.push_back(l);
  }
  return lignes;
}

// The diameter of the ring of the layer (1 for the first) around a
// circular outline of the diameter; sigma -1 around a void.
double diametre_anneau(const KVO_FERRAILLAGE& zone, double diametre, double sigma, double enrobage, std::int32_t lit) {
  return diametre - sigma * 2.0 * (enrobage + zone.m_le_diametre / 2.0 + (lit - 1) * zone.m_la_distance_lits);
}

// Whether the bars of a layout fit, found before any bar is laid: the
// layers at least a bar diameter apart, the bar groups of a line (or a
// ring) no closer than their width, and every group within the contour,
// clear of its voids. The first fault found ends the search.
class ControlePose {
 public:
  ControlePose(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const ReglesPose& regles)
      : zone_(zone),
        regles_(regles),
        contour_(OutlineIndex::of_points(contour.m_les_points)),
        rayon_(zone.m_le_diametre / 2.0),
        demi_groupe_(static_cast<double>(zone.m_le_nombre_barres_groupe - 1) * zone.m_le_diametre / 2.0) {
    pour_chaque_sous_zone_de(contour, [&](const KVO_ZONE& s) {
      if (s.est(ZoneKind::Evidement)) vides_.push_back(OutlineIndex::of_points(s.m_les_points));
    });
  }

  // The bars of the faces of one outline (the contour or one of its voids).
  void outline(const KVO_ZONE& outline, Faces& faces, bool& erreur) {
    const double sigma = outline.est(ZoneKind::Evidement) ? -1.0 : 1.0;
    pour_chaque_face(zone_, outline, faces, false, erreur, [&](const UEF_VECTOR& face, bool coins) {
      if (faute_ != Faute::Aucune) return;
      if (circulaire(outline)) {
        if (VECTOR_NOMBRE(face) > 0) anneaux(outline.m_le_diametre, sigma);
        return;
      }
      for (const LigneBarres& l : lignes_de_face(face, sigma * (zone_.m_l_enrobage + rayon_), coins)) {
        KVO_POINT p1 = l.p1;
        KVO_POINT p2 = l.p2;
        for (std::int32_t k = 1; k <= zone_.m_le_nombre_lits_maxi && faute_ == Faute::Aucune; ++k) {
          if (k > 1) {
            p1 = decale(p1, l.n1, sigma * zone_.m_la_distance_lits);
            p2 = decale(p2, l.n2, sigma * zone_.m_la_distance_lits);
          }
          ligne(p1, p2, l.au_debut, l.a_la_fin);
        }
      }
    });
  }

  // The layers first: a second layer closer than a diameter overlaps.
  void lits() {
    if (zone_.m_le_nombre_lits_maxi > 1 && !(zone_.m_la_distance_lits >= zone_.m_le_diametre * (1.0 - kRelatif)))
      faute_ = Faute::Lits;
  }

  // Bars of different lines (layers, faces, walls) laid over each other:
  // the groups found are compared with their neighbours in a grid of
  // squares of a group's width.
  void chevauchements() {
    if (faute_ != Faute::Aucune || groupes_.empty()) return;
    const double largeur = zone_.m_le_diametre + 2.0 * demi_groupe_;
    if (!(largeur > 0.0)) return;
    const auto case_de = [largeur](double v) { return case_grille(v, largeur); };
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> grille;
    for (std::size_t k = 0; k < groupes_.size(); ++k) {
      const OutlinePoint& p = groupes_[k];
      const std::int64_t i0 = case_de(p.y);
      const std::int64_t j0 = case_de(p.z);
      for (std::int64_t i = i0 - 1; i <= i0 + 1; ++i)
        for (std::int64_t j = j0 - 1; j <= j0 + 1; ++j) {
          const auto voisins = grille.find(cle_case(i, j));
          if (voisins == grille.end()) continue;
          for (const std::size_t autre : voisins->second)
            if (groupes_chevauchent(p, groupes_[autre])) {
              faute_ = Faute::Serre;
              return;
            }
        }
      grille[cle_case(i0, j0)].push_back(k);
    }
  }

  FautePose faute() const { return faute_; }

 private:
  using Faute = FautePose;
  // Relative slack of the comparisons of lengths.
  static constexpr double kRelatif = 1e-9;

  // The width of a group of bars (side by side along y) measured along the
  // unit direction.
  double largeur_groupe(const PlaneVector& u) const {
    return zone_.m_le_diametre + 2.0 * demi_groupe_ * std::fabs(u[0]);
  }

  // Whether two groups of bars (side by side along y) overlap.
  bool groupes_chevauchent(const OutlinePoint& a, const OutlinePoint& b) const {
    const double ecart_y = std::max(std::fabs(a.y - b.y) - 2.0 * demi_groupe_, 0.0);
    return std::hypot(ecart_y, a.z - b.z) < zone_.m_le_diametre * (1.0 - kRelatif);
  }

  // Past the largest point number the laying itself refuses the layout
  // (" Numero de point incorrect"): the search stops there, so that a
  // spacing far too small for the contour is not checked bar by bar.
  bool au_dela_des_numeros() const { return groupes_.size() > static_cast<std::size_t>(kNumeroPointMaxi); }

  // Whether the group of bars centred on the point lies within the contour
  // and clear of its voids; the group is kept for the overlap search.
  bool groupe_place(double y, double z) {
    groupes_.push_back({y, z});
    const OutlinePoint a{y - demi_groupe_, z};
    const OutlinePoint b{y + demi_groupe_, z};
    const double jeu = rayon_ * (1.0 - kRelatif);
    if (!contour_.contains(y, z) || contour_.segment_distance_below(a, b, rayon_) < jeu) return false;
    for (const OutlineIndex& vide : vides_)
      if (vide.contains(y, z) || vide.segment_distance_below(a, b, rayon_) < jeu) return false;
    return true;
  }

  // One line laid as the bar placement lays it: the count of bars from the
  // spacing bounds, then each position.
  void ligne(const KVO_POINT& p1, const KVO_POINT& p2, bool au_debut, bool a_la_fin) {
    const double longueur = KVO_DISTANCE_POINTS(p1, p2);
    const double e_max = regles_.espacement_maxi;
    const double e_min = regles_.espacement_mini;
    double n = std::max(std::floor(longueur / e_max) - 1.0, 0.0);
    double s = longueur / (n + 1.0);
    bool sans_extremite = false;
    if (s > e_max) {
      n += 1.0;
      s = longueur / (n + 1.0);
    } else if (s < e_min && n > 0.0) {
      if (longueur / n <= e_max) {
        n -= 1.0;
        s = longueur / (n + 1.0);
      }
    } else if (s < e_min) {
      sans_extremite = true;
      s = e_min;
    }
    const double debut = au_debut ? 0.0 : 1.0;
    const double fin = a_la_fin && !sans_extremite ? n + 1.0 : n;
    if (fin < debut) return;
    const PlaneVector u = longueur > 0.0 ? KVO_VECTEUR_POINTS_NORMALISE(p1, p2) : PlaneVector{1.0, 0.0};
    if (fin > debut && s < largeur_groupe(u) * (1.0 - kRelatif)) {
      faute_ = Faute::Serre;
      return;
    }
    for (double i = debut; i <= fin && !au_dela_des_numeros(); i += 1.0) {
      const double d = i * s;
      if (!groupe_place(p1.m_le_y + d * u[0], p1.m_le_z + d * u[1])) {
        faute_ = Faute::Dehors;
        return;
      }
    }
  }

  // The rings of every layer around a circular outline, each with the bar
  // count of the first.
  void anneaux(double diametre, double sigma) {
    double nombre = 0.0;
    for (std::int32_t k = 1; k <= zone_.m_le_nombre_lits_maxi && faute_ == Faute::Aucune; ++k) {
      const double db = diametre_anneau(zone_, diametre, sigma, zone_.m_l_enrobage, k);
      if (!(db > 0.0)) {
        faute_ = Faute::Dehors;
        return;
      }
      if (k == 1)
        nombre = regles_.barres_par_anneau ? static_cast<double>(*regles_.barres_par_anneau)
                                           : std::ceil(2.0 * db * std::acos(0.0) / regles_.espacement_maxi);
      if (!(nombre >= 1.0)) return;
      const double pas = 2.0 * std::numbers::pi / nombre;
      if (nombre >= 2.0 && db * std::sin(std::min(pas / 2.0, std::numbers::pi / 2.0)) <
                               (zone_.m_le_diametre + 2.0 * demi_groupe_) * (1.0 - kRelatif)) {
        faute_ = Faute::Serre;
        return;
      }
      for (double i = 0.0; i < nombre && !au_dela_des_numeros(); i += 1.0) {
        const double theta = i * pas;
        if (!groupe_place(db / 2.0 * std::cos(theta), db / 2.0 * std::sin(theta))) {
          faute_ = Faute::Dehors;
          return;
        }
      }
    }
  }

  const KVO_FERRAILLAGE& zone_;
  const ReglesPose& regles_;
  OutlineIndex contour_;
  std::vector<OutlineIndex> vides_;
  // The centres of the groups met so far.
  std::vector<OutlinePoint> groupes_;
  double rayon_;
  double demi_groupe_;
  Faute faute_ = Faute::Aucune;
};

// The first fault of the whole disposition (the contour's faces, then its
// voids' for the wall dispositions); the faces of the contour are sorted
// again for the layout that follows.
FautePose faute_de_pose(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, Faces& faces,
                        const ReglesPose& regles) {
  ControlePose controle(zone, contour, regles);
  controle.lits();
  bool e = false;
  controle.outline(contour, faces, e);
  if (sur_parois(zone.m_la_disposition)) {
    pour_chaque_sous_zone_de(contour, [&](const KVO_ZONE& s) {
      if (!s.est(ZoneKind::Evidement)) return;
      faces.trier(s, zone.m_la_deviation_maxi, false, e);
      controle.outline(s, faces, e);
    });
    faces.trier(contour, zone.m_la_deviation_maxi, stricte(zone.m_la_disposition), e);
  }
  controle.chevauchements();
  return controle.faute();
}

// Whether the whole disposition fits; the command error naming the zone
// otherwise.
bool pose_possible(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, Faces& faces, const ReglesPose& regles,
                   bool& erreur) {
  if (erreur) return true;
  const FautePose faute = faute_de_pose(zone, contour, faces, regles);
  if (faute == FautePose::Aucune) return true;
  KVO_ERREUR_COMMANDE(texte_faute_pose(faute, zone), erreur);
  return false;
}

}  // namespace

std::string texte_faute_pose(FautePose faute, const KVO_FERRAILLAGE& zone) {
  const std::string nom(text::trim_right(zone.GET_NOM_ZONE()));
  switch (faute) {
    case FautePose::Aucune:
      break;
    case FautePose::Lits:
      return "Ferraillage automatique : lits distants de moins d un diametre dans la zone : " + nom;
    case FautePose::Serre:
      return "Ferraillage automatique : barres plus serrees que leur largeur dans la zone : " + nom;
    case FautePose::Dehors:
      return "Ferraillage automatique : barres hors du contour dans la zone : " + nom;
  }
  return {};
}

bool disposition_possible(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms,
                          const ReglesPose& regles, bool& erreur) {
  Faces faces(noms);
  bool e = false;
  faces.trier(contour, zone.m_la_deviation_maxi, stricte(zone.m_la_disposition), e);
  return pose_possible(zone, contour, faces, regles, erreur);
}

FautePose faute_disposition(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms,
                            const ReglesPose& regles) {
  Faces faces(noms);
  bool e = false;
  faces.trier(contour, zone.m_la_deviation_maxi, stricte(zone.m_la_disposition), e);
  return faute_de_pose(zone, contour, faces, regles);
}

namespace {

// The four measured values of a layout, before it lays.
void remettre_mesures(KVO_FERRAILLAGE& zone) {
  zone.LONGUEUR_FERRAILLEE = 0.0;
  zone.ESPACEMENT_MAX_EFFECTIF = -1.0;
  zone.ESPACEMENT_MIN_EFFECTIF = 1.0;
  zone.ESPACEMENT_MOYEN_EFFECTIF = 0.0;
}

// Lays the faces of the disposition on the contour (its faces sorted),
// then on its voids for the wall dispositions, and measures the spacings
// laid: the number of spacings measured.
std::int32_t poser_et_mesurer(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, Faces& faces, const ReglesPose& regles,
                              bool& erreur) {
  std::int32_t nombre = 0;
  poser_faces(zone, contour, faces, regles, regles.controle_faces, erreur);
  mesurer_espacements(zone, 2, nombre);
  if (sur_parois(zone.m_la_disposition)) {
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
  return nombre;
}

}  // namespace

bool poser_disposition(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms, const ReglesPose& regles,
                       bool& erreur) {
  remettre_mesures(zone);
  Faces faces(noms);
  faces.trier(contour, zone.m_la_deviation_maxi, stricte(zone.m_la_disposition), erreur);
  if (regles.controle_pose && !pose_possible(zone, contour, faces, regles, erreur)) return false;
  const std::int32_t nombre = poser_et_mesurer(zone, contour, faces, regles, erreur);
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

void poser_disposition_sans_controle(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms,
                                     const ReglesPose& regles, bool& erreur) {
  remettre_mesures(zone);
  Faces faces(noms);
  faces.trier(contour, zone.m_la_deviation_maxi, stricte(zone.m_la_disposition), erreur);
  ReglesPose sans_controle = regles;
  sans_controle.controle_faces = false;
  sans_controle.controle_pose = false;
  poser_et_mesurer(zone, contour, faces, sans_controle, erreur);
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
    double nombre = 0.0;
    for (std::int32_t k = 1; k <= lits; ++k) {
      const double db = diametre_anneau(*this, contour.m_le_diametre, sigma, enrobage, k);
      const double longueur = 2.0 * db * std::acos(0.0);
      if (k == 1) {
        if (barres_par_anneau) {
          nombre = *barres_par_anneau;
        } else if (VECTOR_NOMBRE(m_les_points) == 0) {
          nombre = std::ceil(longueur / espacement_maxi);
        } else {
          nombre = VECTOR_NOMBRE(m_les_points);
        }
      }
      // A ring of more bars than the point numbers left is refused before
      // its count becomes an integer or any bar is laid.
      if (!erreur && numeros_generes_admis(*this, nombre, erreur))
        KVO_CREER_POINTS_NON_NUMEROTES_ARC(db, 0.0, 0.0, HUGE_NON_RENSEIGNE<double>, HUGE_NON_RENSEIGNE<double>,
                                           static_cast<std::int32_t>(nombre), erreur);
      LONGUEUR_FERRAILLEE = longueur;
    }
    return;
  }
  // Bars laid on each other end the laying: one report is enough.
  const bool erreur_anterieure = erreur;
  for (const LigneBarres& l : lignes_de_face(face, sigma * (enrobage + m_le_diametre / 2.0), coins)) {
    KVO_POINT p1 = l.p1;
    KVO_POINT p2 = l.p2;
    LONGUEUR_FERRAILLEE += KVO_DISTANCE_POINTS(p1, p2);
    KVO_CREER_POINTS_SUR_SEGMENT(p1, p2, espacement_mini, espacement_maxi, l.au_debut, l.a_la_fin, erreur);
    if (erreur && !erreur_anterieure) return;
    for (std::int32_t k = 2; k <= lits; ++k) {
      p1 = decale(p1, l.n1, sigma * m_la_distance_lits);
      p2 = decale(p2, l.n2, sigma * m_la_distance_lits);
      KVO_CREER_POINTS_SUR_SEGMENT(p1, p2, espacement_mini, espacement_maxi, l.au_debut, l.a_la_fin, erreur);
      if (erreur && !erreur_anterieure) return;
    }
  }
}

}  // namespace kvo
