// The zones of a cross-section: the record shared by every kind, the six
// kinds and the creation and initialisation of a zone.
//
// A zone reaches its section only as a KVO_ZONE_GENERALISEE (counters,
// symmetry, engine section number, prestressed mark, les_sous_zones); no
// zone file knows the section type. Ownership follows the generalised zone:
// each zone is owned by the zone or section that contains it (adopt_sub_zone),
// m_les_sous_zones holds references only, m_la_section and m_la_zone_mere
// are plain references, and a copy is deep (clone()).
//
// The folder zones holds this record and its six kinds (contour, void, ducts,
// cables, steel frame, bars), the zone block (sub-zones, TITR, PART, MATE,
// DIAM, DIME, AIRE, points and profiles, typed shapes, bar layers and
// automatic reinforcement options), the end-of-zone checks, the mirroring of
// partial zones, the hand-over to the section engine, the flat list of zone
// names, the geometry checks of a zone tree, segment geometry, contour faces
// and the automatic reinforcement layout.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/cable_records.h"
#include "core/generalised_zone.h"
#include "core/point_records.h"
#include "core/steel_selection.h"

namespace kvo {

// The engine's zone numbers of a zone without mother, and its material
// number when the zone has no material.
inline constexpr std::int32_t SC2_SANS_ZONE_MERE = -33554430;

// Engine zone types sent at hand-over.
inline constexpr std::int32_t TYPE_SC2_CONTOUR = 1001;
inline constexpr std::int32_t TYPE_SC2_PROFILS = 1003;
inline constexpr std::int32_t TYPE_SC2_NUAGE = 1004;

// The zone names of one section (first 32 letters, trailing blanks
// dropped), for the check that no name is used twice.
using NomsDeZones = std::unordered_set<std::string>;
// The key of a zone name in such a set or in an index by name.
std::string cle_nom_zone(std::string_view nom);
// Adds the zone's name to the set; a name already there is the command
// error "Nom de zone repete : " with the name.
void KVO_CONTROLE_NOM_ZONE_UNIQUE(const KVO_ZONE_GENERALISEE& zone, NomsDeZones& noms, bool& erreur);

// The points of a zone indexed by number and by square of 1 mm, beside
// its m_les_points, for the checks of repeated points; it covers the first
// indexes points and catches up with the list at each check.
struct IndexPointsZone {
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> rangs_par_numero;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> rangs_par_case;
  std::int32_t indexes = 0;
  // Engine number of the last point indexed: another one at that rank
  // means the list was made again.
  std::int32_t numero_sc2_dernier = 0;
};

// The six kinds, for the tests of exactly one kind.
enum class ZoneKind { Contour, Evidement, Gaines, Precontrainte, Charpente, Ferraillage };

class KVO_ZONE : public KVO_ZONE_GENERALISEE {
 public:
  ~KVO_ZONE() override = default;

  // The kind of the zone, which never changes.
  virtual ZoneKind kind() const = 0;
  bool est(ZoneKind k) const { return kind() == k; }

  // Reads the zone's block up to its end word, then ends the zone (checks,
  // processing and hand-over); returns at once when the flag is set.
  void KVO_DECODER_ZONE(bool& erreur);

  // A sub-zone read from the data, or made by a typed
  // shape (its inner void).
  void KVO_DECODER_SOUS_ZONE(std::string_view type_sous_zone, bool& erreur);
  // The new sub-zone, attached and initialised; null when refused.
  KVO_ZONE* KVO_CREER_SOUS_ZONE(std::string_view type_sous_zone, std::string_view nom_sous_zone, bool& erreur);

  // The attributes DIAM, DIME, AIRE and MATE.
  void KVO_DECODER_DIAMETRE(bool& erreur);
  void KVO_DECODER_DIMENSIONNABLE(bool& erreur);
  void KVO_DECODER_AIRE(bool& erreur);
  void KVO_DECODER_MATERIAU_ZONE(bool& erreur);

  // The typed shapes. Each reads its attributes up to FIN_,
  // numbers the generated outline into the zone and, for REC_, TUBE and
  // CAIS, creates the inner void, fills it and hands it over at once; a
  // refused shape generates nothing.
  void KVO_DECODER_ZONE_RECTANGLE(bool& erreur);
  void KVO_DECODER_ZONE_RECTANGLE_EVIDE(bool& erreur);
  void KVO_DECODER_ZONE_CIRCULAIRE(bool& erreur);
  void KVO_DECODER_ZONE_TUBE(bool& erreur);
  void KVO_DECODER_ZONE_EN_TE(bool& erreur);
  void KVO_DECODER_ZONE_TE_ENCORBELLEMENT(bool& erreur);
  void KVO_DECODER_ZONE_EN_I(bool& erreur);
  void KVO_DECODER_ZONE_EN_I_NON_SYMETRIQUE(bool& erreur);
  void KVO_DECODER_ZONE_CAISSON(bool& erreur);
  // The decoder of the typed-shape code (RECT 1 to CAIS 9).
  void KVO_DECODER_FORME_TYPEE(std::int32_t forme, bool& erreur);

  // The PROF and POIN sub-blocks, an ARC (false) or CERC
  // (true) item, a DROI item, one point item (true when opened by POIN) and
  // one profile after its NUME.
  void KVO_DECODER_PROFILS(bool& erreur);
  void KVO_DECODER_POINTS(bool& erreur);
  void KVO_DECODER_ARC(bool cercle, bool& erreur);
  void KVO_DECODER_DROITE(bool& erreur);
  void KVO_DECODER_POINT(bool& erreur, bool forme_poin);
  void KVO_DECODER_PROFIL(bool& erreur);

  // The layers of bars of a reinforcement zone (LITS).
  void KVO_DECODER_LITS(bool& erreur);

  // The end of the zone's block: the point check, then the kind's
  // processing.
  void KVO_DECODER_FIN_ZONE(bool& erreur);

  // The point generators (diameter and coordinates in
  // metres, angles in degrees) and the mirroring of a partial zone.
  // N numbered points on a circle, or on an arc from the start to the end
  // angle when the start is given.
  void KVO_CREER_POINTS_ARC(double diametre, double y_centre, double z_centre, double origine, double extremite,
                            std::int32_t nombre, std::int32_t premier, bool& erreur);
  // N points with generated numbers, one step short of the end angle.
  void KVO_CREER_POINTS_NON_NUMEROTES_ARC(double diametre, double y_centre, double z_centre, double origine,
                                          double extremite, std::int32_t nombre, bool& erreur);
  // The ends and n evenly spaced inner points, numbered from the first.
  void KVO_CREER_NOMBRE_POINTS_SUR_SEGMENT(const KVO_POINT& origine, const KVO_POINT& extremite,
                                           std::int32_t interieurs, std::int32_t premier, bool avec_origine,
                                           bool avec_extremite, bool& erreur);
  // Points with generated numbers at a spacing between the bounds (m); a
  // point that falls on one already there is a command error that ends it.
  void KVO_CREER_POINTS_SUR_SEGMENT(const KVO_POINT& origine, const KVO_POINT& extremite, double espacement_mini,
                                    double espacement_maxi, bool avec_origine, bool avec_extremite, bool& erreur);
  // Appends the mirror images of the points (and profiles) for the section's
  // symmetry code; liste gets the engine numbers of all the points in order.
  void KVO_SYMETRISER_ZONE_PARTIELLE(std::vector<std::int32_t>& liste, std::int32_t symetrie, bool& erreur);

  // Appends the sub-zones of the tree to the flat list of the
  // section's zones, depth first, refusing a name already in the list.
  void KVO_AJOUT_ZONE_RECURSIF(UEF_VECTOR& liste, bool& erreur);
  // The same with the names already listed given in a hashed set, which
  // receives the new ones.
  void KVO_AJOUT_ZONE_RECURSIF(UEF_VECTOR& liste, NomsDeZones& noms, bool& erreur);

  // The zone tree is written to the note and drawn by free functions of the
  // sections: KVO_EDITION_RECURSIVE (sections/section_edition.h) and
  // KVO_DESSIN_RECURSIF (sections/zone_drawing.h).

  // Queries over the tree below the zone.
  // Whether the prestressing zone of the name (32 letters) holds a cable at
  // the point number: the zone itself when it is that zone, else its tree.
  bool KVO_EXISTE_CABLE(std::string_view nom_precontrainte, std::int32_t numero_point) const;
  // Marks the designable reinforcement zones of the tree designable in the
  // engine (the zone included).
  void KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES() const;
  // Whether a prestressing zone of the name lies below the zone.
  bool KVO_EXISTE_PRECONTRAINTE(std::string_view nom_precontrainte) const;
  // Whether a zone of the name and engine zone type lies below the zone.
  bool KVO_EXISTE_ZONE(std::string_view nom_zone, std::int32_t type_zone_sc2) const;
  // nombre_zones plus the number of zones of the engine type below the zone.
  std::int32_t KVO_NB_TYPE_ZONE(std::int32_t type_zone_sc2, std::int32_t nombre_zones) const;
  // Switches off in the engine the cables of the prestressing zones below.
  void KVO_DESACTIVER_PRECONTRAINTE() const;
  // Whether the tree below holds a prestressing zone.
  bool KVO_CONTIENT_CABLE() const;

  // Activation and imposed strain plane in the engine
  // section numero_section (strain at the origin, two curvatures).
  void KVO_FIXER_DEFORMEE_ZONE_NON_RECURSIVE(std::int32_t numero_section, const std::array<double, 3>& deform) const;
  void KVO_FIXER_DEFORMEE_ZONE_RECURSIVE(std::int32_t numero_section, const std::array<double, 3>& deform) const;
  // Switches on the engine zones of the zone and of its tree with the plane;
  // sans_cables true leaves the cables of prestressing zones as they are.
  void KVO_ACTIVER_ZONE_RECURSIVE(std::int32_t numero_section, const std::array<double, 3>& deform,
                                  std::optional<bool> sans_cables = std::nullopt) const;
  // Whether every engine zone of the zone itself is active (true for a
  // frame without profiles or a prestressing zone without cables).
  bool KVO_IS_ZONE_ACTIVEE(std::int32_t numero_section) const;

  // Whether the tree below holds a reinforcement zone.
  bool KVO_CONTIENT_FERRAILLAGE() const;
  // The engine zone number of the cable of the prestressing zone of
  // the name at the point number; 2147483647 when the tree holds none.
  std::int32_t KVO_NUMERO_CABLE_SC2(std::string_view nom_precontrainte, std::int32_t numero_point) const;
  // Widens the box (minimum, maximum; metres) by the points of the
  // zone and of its tree, each point taken as a square of its kind's width.
  void KVO_EMPRISE_RECURSIVE(std::array<double, 2>& emprise_y, std::array<double, 2>& emprise_z) const;

  // Points inside their mother zone.
  void KVO_CONTROLE_RECURSIF_POINTS_INTERIEURS_ZONE(bool& erreur) const;
  void KVO_CONTROLE_POINTS_INTERIEURS_ZONE(bool& erreur) const;
  bool KVO_POINT_INTERIEUR_ZONE(double y, double z) const;

  // Repeated points and profiles, largest point number,
  // area and the contour-or-void assertion.
  void KVO_CONTROLE_DUPLICATION_POINT(const KVO_POINT& point, bool& erreur) const;
  void KVO_CONTROLE_RECURSIF_DUPLICATION_POINT(const KVO_POINT& point, bool& erreur) const;
  void KVO_CONTROLE_NON_RECURSIF_DUPLICATION_POINT(const KVO_POINT& point, bool& erreur) const;
  void KVO_CONTROLE_DUPLICATION_PROFIL(const KVO_PROFIL& profil, bool& erreur) const;
  void KVO_CONTROLE_RECURSIF_DUPLICATION_PROFIL(const KVO_PROFIL& profil, bool& erreur) const;
  std::int32_t KVO_NUMERO_POINT_MAX_SECTION() const;
  std::int32_t KVO_NUMERO_POINT_MAX_RECURSIF(std::int32_t depart) const;
  // Signed area of the polygon of the points (m2), positive anticlockwise.
  double KVO_AIRE_ZONE() const;
  void KVO_ASSERT_EST_CONTOUR_OU_EVIDEMENT(std::string_view mot, bool& erreur) const;
  // Whether a point of the zone itself carries the number.
  bool porte_numero_point(std::int32_t numero) const;
  // The ranks in m_les_points (ascending) of the points that carry the
  // number or lie in the squares of 1 mm around the position.
  std::vector<std::int32_t> rangs_voisins(std::int32_t numero, double y, double z) const;

  // The options of an automatic layout (OPTI) and their
  // list of bar sizes (SELE).
  void KVO_DECODER_OPTIONS_FERRAILLAGE(bool& erreur);
  void KVO_DECODER_SELECTION_ACIERS(bool& erreur);

  // The processing of the finished zone, the kind's own.
  virtual void TRAITER(bool& erreur) = 0;

  // The hand-over to the section engine.
  void KVO_FINALISER_ZONE(bool& erreur);
  void KVO_FINALISER_ZONE_PRECONTRAINTE(bool& erreur);
  void KVO_FINALISER_ZONE_CHARPENTE(bool& erreur);

  // Initialisation of a new zone, called through KVO_INITIALISER_ZONE_GENE.
  void KVO_INITIALISER_ZONE(std::string_view nom, KVO_ZONE_GENERALISEE& section, KVO_ZONE_GENERALISEE& mere);

  KVO_ZONE_GENERALISEE* m_la_section = nullptr;    // not owned
  KVO_ZONE_GENERALISEE* m_la_zone_mere = nullptr;  // not owned
  double m_le_diametre = HUGE_NON_RENSEIGNE<double>;
  std::string m_le_nom_materiau = texte_non_renseigne(LONGUEUR_NOM);
  UEF_VECTOR m_les_points;  // of KVO_POINT
  bool m_partielle = false;
  std::int32_t m_le_type_zone_SC2 = 0;
  std::int32_t m_le_numero_zone_mere_SC2 = SC2_SANS_ZONE_MERE;
  std::int32_t m_le_numero_materiau_SC2 = SC2_SANS_MATERIAU;
  double m_l_aire_matiere = 0.0;
  double m_l_aire_encombrement = 0.0;
  // Not copied: a copy indexes its own points when first checked.
  mutable IndexPointsZone m_index_points;

 protected:
  KVO_ZONE() = default;
  // Deep, as the generalised zone; the copied sub-zones whose mother was the
  // original take the copy as mother.
  KVO_ZONE(const KVO_ZONE& other);
  KVO_ZONE& operator=(const KVO_ZONE& other) = delete;

 private:
  // The engine numbers of the points in list order: the outline handed to
  // the engine by a zone that is not mirrored.
  std::vector<std::int32_t> liste_numeros_points() const;
};

// The section itself as zone, with the check of the generalised zone.
KVO_ZONE_GENERALISEE& section_de(const KVO_ZONE& zone);

class KVO_CONTOUR : public ClonableZone<KVO_CONTOUR, KVO_ZONE> {
 public:
  ZoneKind kind() const override { return ZoneKind::Contour; }
  void TRAITER(bool& erreur) override { KVO_TRAITER_CONTOUR(erreur); }
  void KVO_TRAITER_CONTOUR(bool& erreur);
  // Lays out and hands over the reinforcement sub-zones laid in layers or
  // automatically, then checks that their dispositions go together.
  void KVO_TRAITER_FERRAILLAGES_AUTOMATIQUES_OU_EN_LITS(bool& erreur);
};

class KVO_EVIDEMENT : public ClonableZone<KVO_EVIDEMENT, KVO_ZONE> {
 public:
  ZoneKind kind() const override { return ZoneKind::Evidement; }
  void TRAITER(bool& erreur) override { KVO_TRAITER_EVIDEMENT(erreur); }
  void KVO_TRAITER_EVIDEMENT(bool& erreur);
};

class KVO_GAINES : public ClonableZone<KVO_GAINES, KVO_ZONE> {
 public:
  ZoneKind kind() const override { return ZoneKind::Gaines; }
  void TRAITER(bool& erreur) override { KVO_TRAITER_GAINES(erreur); }
  void KVO_TRAITER_GAINES(bool& erreur);
};

class KVO_PRECONTRAINTE : public ClonableZone<KVO_PRECONTRAINTE, KVO_ZONE> {
 public:
  ZoneKind kind() const override { return ZoneKind::Precontrainte; }
  void TRAITER(bool& erreur) override { KVO_TRAITER_PRECONTRAINTE(erreur); }
  void KVO_TRAITER_PRECONTRAINTE(bool& erreur);

  double m_l_aire = HUGE_NON_RENSEIGNE<double>;  // of one cable, m2
  UEF_VECTOR m_les_cables;                        // of KVO_CABLE, filled at hand-over
};

class KVO_CHARPENTE : public ClonableZone<KVO_CHARPENTE, KVO_ZONE> {
 public:
  ZoneKind kind() const override { return ZoneKind::Charpente; }
  void TRAITER(bool& erreur) override { KVO_TRAITER_CHARPENTE(erreur); }
  void KVO_TRAITER_CHARPENTE(bool& erreur);

  UEF_VECTOR m_les_profils;  // of KVO_PROFIL
};

// Dispositions of the bars of a reinforcement zone: 1 at its points; 2 to 9
// laid out on the faces of its contour.
inline constexpr std::int32_t DISPOSITION_POINTS = 1;

// Spacing bounds of a layout when the data give none (metres, single
// precision).
inline const double ESPACEMENT_MAXI_DEFAUT = static_cast<double>(0.2f);
inline const double ESPACEMENT_MINI_DEFAUT = static_cast<double>(0.05f);

class KVO_FERRAILLAGE : public ClonableZone<KVO_FERRAILLAGE, KVO_ZONE> {
 public:
  ZoneKind kind() const override { return ZoneKind::Ferraillage; }
  void TRAITER(bool& erreur) override { KVO_TRAITER_FERRAILLAGE(erreur); }
  void KVO_TRAITER_FERRAILLAGE(bool& erreur);

  std::int32_t m_la_disposition = DISPOSITION_POINTS;
  double m_l_enrobage = HUGE_NON_RENSEIGNE<double>;
  double m_la_distance_lits = HUGE_NON_RENSEIGNE<double>;
  std::int32_t m_le_nombre_barres = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_nombre_lits_maxi = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_nombre_barres_groupe = 1;
  double m_l_espacement_maxi = HUGE_NON_RENSEIGNE<double>;
  double m_l_espacement_mini = HUGE_NON_RENSEIGNE<double>;
  double m_la_deviation_maxi = HUGE_NON_RENSEIGNE<double>;
  // The working values of the layout (metres): length of the bar lines,
  // then the largest, smallest and mean spacing laid.
  double LONGUEUR_FERRAILLEE = HUGE_NON_RENSEIGNE<double>;
  double ESPACEMENT_MAX_EFFECTIF = HUGE_NON_RENSEIGNE<double>;
  double ESPACEMENT_MIN_EFFECTIF = HUGE_NON_RENSEIGNE<double>;
  double ESPACEMENT_MOYEN_EFFECTIF = HUGE_NON_RENSEIGNE<double>;
  bool m_dimensionnable = true;
  UEF_VECTOR m_la_selection_aciers;  // of KVO_SELECTION_ACIER

  // The spacing bounds after the defaults: the smallest must stay below the
  // largest, else a command error.
  void KVO_CONTROLE_ESPACEMENTS(bool& erreur) const;

  // The layout on the faces of the contour (the zone's mother): defaults,
  // bar size, bars of every face and the measured spacings. Nothing reaches
  // the engine here; a layout without any bar is a command error.
  void KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(KVO_ZONE& contour, bool& erreur);
  // Lays the zone out again with the bars per layer, replacing its points
  // and its engine zone; succes is false when the spacings leave the bounds
  // or the bars are closer than their width (laid all the same, with a
  // warning naming the zone). Bars that would coincide, or more bars than
  // the point numbers, are a command error that stops the run (status 1). The new engine zone is inactive and
  // not designable until the caller activates and declares it.
  void KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(std::int32_t barres_par_lit, bool& succes);
  // The bars of every layer along one face of the outline (the contour or
  // one of its voids; bounds and cover in metres). A circular outline takes
  // whole rings: barres_par_anneau bars each when given, else as many as
  // the largest spacing asks on the first ring.
  void KVO_FERRAILLER_SEGMENTS(const KVO_ZONE& contour, const UEF_VECTOR& face, double enrobage,
                               double espacement_mini, double espacement_maxi, bool coins, bool& erreur,
                               std::optional<std::int32_t> barres_par_anneau = std::nullopt);
};

// A new zone of the kind named by the first 4 letters of the word, every
// field at its value at creation; another word is refused through
// KVO_ATTRIBUT_INCORRECT and gives null.
std::unique_ptr<KVO_ZONE> KVO_NOUVELLE_ZONE(std::string_view type_zone, bool& erreur);

// Initialises a new zone: name, section, mother, engine numbers and point
// vector. Stops the run for an object that is not a zone or a zone already
// initialised. A zone whose mother is the section is a top-level zone.
void KVO_INITIALISER_ZONE_GENE(KVO_ZONE_GENERALISEE& zone, std::string_view nom, KVO_ZONE_GENERALISEE& section,
                               KVO_ZONE_GENERALISEE& mere);

// The material of one profile (its name, 32 letters): its engine number, not
// given when no material has that name, which is a command error; a material
// neither of steel frame nor user-defined is refused.
void KVO_DECODER_MATERIAU_PROFIL(std::int32_t& numero_materiau, std::string& nom_materiau_profil, bool& erreur);

// The zone of a reference record, null when it is not a zone (a section).
KVO_ZONE* zone_de(const UEF_VECTOR_ELEMENT* element);
KVO_ZONE* zone_de(KVO_ZONE_GENERALISEE* objet);

}  // namespace kvo
