// The study as written: what the words of the data describe, beside what
// single precision read of them (data_precision.h), and the one rule that
// compares a printed figure with the same figure as written.
//
// A section's words (the Y and Z of its points, the centres and diameters
// of its circles, the ends of its lines of bars) are noted while it is
// read; once complete, the section as written is built from them, once:
// each point of the section as read carried to the place its words give,
// the box of each, and the coordinates single precision changed. The
// blocks take it by the section's name once (section_ecrite) and hand the
// value down to what compares: the engine copy solicited or computed as
// written (JUST, EDIT SECT, CISA), the effort carried to the section's
// place (SOLL, CISA). A set's frame and its efforts are kept as read and as
// written beside the section, by entry and title, with the factors of
// their combinations, so that each effort a calculation hands over is
// found as written.
//
// The rule (figure_differe): a printed figure read and the same figure as
// written differ when their printed texts differ and their values differ
// by more than kBruitCalcul of the figure's scale, which its caller gives
// (the section's extent for a position, the inertias for a principal
// angle, the plane's strains for a strain plane, the figure's own size
// otherwise), never taken from its label; a figure printed 0 on one side is
// the noise of a zero unless the other stands clear of it by kBruitZero
// times the noise; a figure within kBruitZero times the noise of a zero of
// the quantity it belongs to on both sides (a principal inertia of a line
// of walls, weighed at the section's inertias) is the same zero; a figure
// the section leaves undefined (the principal angle of equal inertias) is
// not compared. The principal axes are compared as a frame: the frame as
// written turned a quarter, its inertias swapped, is the frame read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/data_precision.h"

namespace kvo {

// How many times its noise a figure printed 0 on the other side must reach
// to be a change rather than the noise of a zero.
inline constexpr double kBruitZero = 4.0;

// A coordinate of a section whose value as written differs from the value
// read: the word (Y, Z_CE, ...), the value read and the value as written.
struct CoordonneeEcrite {
  std::string mot;
  double lue = 0.0;
  double ecrite = 0.0;
};

// A point of a section: its number (the engine's) and its coordinates.
struct PointSection {
  std::int32_t numero = 0;
  double y = 0.0;
  double z = 0.0;
};

// The points of the section as written: each point of the section as read
// (numbers in the order made) carried to the place its words give, as
// written. A point takes the Y and Z read just before it; the points of a
// circle or an arc its centre as written and its radius scaled by the
// diameter as written; those of a line of bars their place between the
// ends as written; a point of poses (a bar laid from its outline as
// written, found by its number) the place it was laid at; a mirror image
// the image of its point. Any other point (a typed shape, whose lengths
// single precision changes by 6E-8 of themselves) stays as read.
std::vector<PointSection> points_comme_ecrits(const std::vector<NombreLu>& nombres,
                                              const std::vector<PointSection>& points,
                                              const std::vector<PointSection>& poses = {});

// The box of points: its extent (the larger side, m) and its middle.
struct EtendueSection {
  double etendue = 0.0;
  double y_milieu = 0.0;
  double z_milieu = 0.0;
};
EtendueSection etendue_points(const std::vector<PointSection>& points);

// A section as read and as written: the box of each, its points as
// written where they differ from those read, the coordinates single
// precision changed and, for each axis, the coordinate whose rounding moves
// the section most along it.
struct SectionEcrite {
  EtendueSection lue;
  EtendueSection ecrite;
  std::vector<PointSection> deplaces;  // by number; their place as written
  std::vector<PointSection> lus;       // the same points as read
  std::vector<CoordonneeEcrite> ecrites;  // the coordinates changed, in the order read
  std::optional<NombreLu> mot_y, mot_z;
  bool deplacee() const { return !deplaces.empty(); }
  // Whether single precision moved a point by more than its own rounding of
  // the section's extent (one unit in the last place of a float of it,
  // FLT_EPSILON of it): a section drawn about the origin without D moves by
  // half a unit of its coordinates at most and is, to single precision,
  // the section written.
  bool deplacee_au_dela_de_son_arrondi() const;
  // Whether single precision moved a point by more than that part of the
  // section's extent: half of FLT_EPSILON is the most a coordinate about
  // the origin, no larger than the extent, moves by (half a unit in its
  // last place); a section moved further is read away from the origin.
  bool deplacee_au_dela_de(double part) const;
  // Whether single precision moved every point of the section by one
  // vector, to its own rounding of the section's extent: the section as
  // read is the section as written carried whole (a circle by its centre).
  bool deplacee_en_bloc() const;
  std::size_t nombre_points = 0;  // the points of the section as read
  // What the section as written was built from, kept for a section single
  // precision moved (section_ecrite_sauf): its numbers in the order read,
  // its points as read and the points laid from its outline as written.
  std::vector<NombreLu> nombres;
  std::vector<PointSection> points;
  std::vector<PointSection> poses;
  // What single precision changed in a design (DIME) written back into the
  // section's reinforcement: its coordinates past their own rounding, its
  // efforts' values past theirs. The steel designed is then not the one a
  // run with D designs: what depends on it is not compared.
  bool dimensionnee_coordonnees = false;
  bool dimensionnee_efforts = false;
  bool dimensionnee_arrondie() const { return dimensionnee_coordonnees || dimensionnee_efforts; }
};

// Builds the section as written from the numbers of the section (in the
// order read), its points as read and the points laid from their outline
// as written (points_comme_ecrits).
SectionEcrite construire_section_ecrite(const std::vector<NombreLu>& nombres, const std::vector<PointSection>& points,
                                       const std::vector<PointSection>& poses = {});
// The section as written but for the coordinates given (word and value as
// written), which stay as read: what the section as written becomes where
// only those are left without D. The section itself where it was never
// moved.
SectionEcrite section_ecrite_sauf(const SectionEcrite& section, const std::vector<CoordonneeEcrite>& lues);
// Keeps the section as written under the section's name (the one a block
// takes for its section).
void noter_section_ecrite(std::string_view nom_section, const std::vector<NombreLu>& nombres,
                          const std::vector<PointSection>& points, const std::vector<PointSection>& poses = {});
// What single precision changed in one design: the section's coordinates
// past their own rounding, the set's efforts at the section past theirs.
// Either moves what the design prints (its areas, the split of its steel
// along a valley of equal totals) off what a run with D designs.
struct DimensionnementArrondi {
  bool coordonnees = false;
  bool efforts = false;
  bool arrondi() const { return coordonnees || efforts; }
};
// Notes that a design under the set wrote its steel into the section: what
// single precision changed in it is kept with the section as written, and
// returned for the design's own figures.
DimensionnementArrondi noter_section_dimensionnee(std::string_view nom_section, std::string_view nom_sollicitations);
// The same for the section as written a block took once (section_a_dimensionner)
// and the set's efforts as kept (none where none is kept).
struct EffortsGardes;
DimensionnementArrondi noter_section_dimensionnee(SectionEcrite& section, const EffortsGardes* efforts);
// The remedy of what single precision changed in a design ("ecrire les
// coordonnees avec D", "ecrire les efforts avec D" or both).
std::string remede_dimensionnement(bool coordonnees, bool efforts);
// The warning, without its "ATTENTION :", of a design that single precision
// changed: the section and the set named as the data name them, then the
// remedy.
std::string message_dimensionnement_arrondi(std::string_view section, std::string_view sollicitations,
                                            bool coordonnees, bool efforts);
// The section as written, none for a section never noted.
const SectionEcrite* section_ecrite(std::string_view nom_section);
// The same, for a design block that notes into it what single precision
// changed in its design (noter_section_dimensionnee).
SectionEcrite* section_a_dimensionner(std::string_view nom_section);
// The place as written of the section's point of that number, none when
// single precision did not move it.
std::optional<std::array<double, 2>> point_ecrit(const SectionEcrite& section, std::int32_t numero);
// The place as written of the section's point that is read at (y, z), none
// when single precision moved no point read there.
std::optional<std::array<double, 2>> point_ecrit_en(const SectionEcrite& section, double y, double z);

// The numbers that carry an effort to the section: the place of the section
// as read and as written (its box's middle), named by the word that moved
// it most; none when single precision did not move the section.
std::vector<NombreLu> place_section(const SectionEcrite& section, std::vector<std::optional<NombreLu>>& nommes);
// Each coordinate of the section that single precision changed (a Y or a
// Z word), as a word that moves the section's place alone along its axis:
// the place's numbers begin at index place of the numbers weighed (its Y,
// then its Z, as place_section gives them). None when single precision did
// not move the section.
std::vector<MotDePlace> mots_de_place(const SectionEcrite& section, std::size_t place);

// A figure as the note prints it, read and as written. With the values,
// two figures printed otherwise differ only where the values differ by
// more than kBruitCalcul of the scale; without them, the printed figures
// are read back.
struct CaracteristiqueImprimee {
  std::string nom;          // as the note names it ("Inertie y (m4)")
  std::string imprimee;     // printed, from the values read
  std::string sur_ecrites;  // printed the same way, from the values as written
  std::optional<double> lue = std::nullopt;     // its value from the values read
  std::optional<double> ecrite = std::nullopt;  // its value from the values as written
  // The scale of the figure's computation: the section's extent for a
  // position, the figure's own size where 0.
  double echelle = 0.0;
  // The axis whose coordinates move it most ('Y', 'Z', 0 for either): the
  // coordinate the remedy names.
  char axe = '\0';
  // A figure the section leaves undefined is never compared.
  bool definie = true;
  // The noise of its computation as a part of its scale (kBruitCalcul; a
  // figure computed without a search on a section moved past its own
  // rounding, kBruitCalculDirect).
  double bruit = kBruitCalcul;
  // The noise of a zero of the quantity the figure belongs to, in the
  // figure's units (a principal inertia: kBruitCalculDirect of the
  // section's largest inertia); 0 where the figure's scale alone weighs
  // its zero.
  double bruit_zero = 0.0;
};

// The rule: whether the figure read and the figure as written differ
// beyond the noise of the figure's computation (see above; its part bruit
// of the scale).
bool figure_differe(const CaracteristiqueImprimee& figure);

// A principal angle (deg) of inertias i1 and i2 read and as written: its
// scale, the noise of its product of inertia over the difference of the
// inertias, at least that of a radian (the section's lever turns with it);
// undefined where the inertias are equal within their noise.
void poser_angle_principal(CaracteristiqueImprimee& angle, const std::array<double, 2>& inerties_lues,
                           const std::array<double, 2>& inerties_ecrites);

// The principal frame compared as a frame: where the frame as written is
// the frame read turned a quarter (its angle 90 deg off, its inertias
// swapped, each within its noise), the figures as written are put in the
// frame read (the angle turned back, the inertias' values and texts
// swapped), so that they compare as the same frame; returns whether they
// were. Otherwise nothing changes: a frame that differs is compared as
// printed.
bool ramener_repere_principal(CaracteristiqueImprimee& angle, CaracteristiqueImprimee& inertie_1,
                              CaracteristiqueImprimee& inertie_2);

// The same warning naming the coordinates given (each word and value once,
// in their order; more than kMotsNommesUnAUn counted: " (8 coordonnees)"),
// whose rounding the caller found moves the figure: written with D, they
// give the figure as written.
std::string message_caracteristique_nommant(std::string_view objet, const CaracteristiqueImprimee& caracteristique,
                                            const std::vector<CoordonneeEcrite>& nommees);
// The warning of a printed characteristic that the values as written would
// print otherwise, without its "ATTENTION :" (empty when both print alike
// or differ within the noise): the object (" Section S, caracteristiques
// brutes"), the characteristic, both values and the remedy, naming the
// coordinate changed most along the figure's axis.
std::string message_caracteristique(std::string_view objet, const CaracteristiqueImprimee& caracteristique,
                                    const std::vector<CoordonneeEcrite>& ecrites);
// Warns on the console and in the error file of each printed characteristic
// that the values as written would print otherwise, and returns the texts
// the notes write beside it ("ATTENTION : ..."), in the same order.
std::vector<std::string> avertir_caracteristiques(std::string_view objet,
                                                  const std::vector<CaracteristiqueImprimee>& caracteristiques,
                                                  const std::vector<CoordonneeEcrite>& ecrites);

// The load frame of a set (its Y, Z and ANGL as read), kept under the
// section's and the set's names for its calculations; none for a set
// without a frame read.
void noter_repere_ecrit(std::string_view nom_section, std::string_view nom_sollicitations,
                        const std::array<NombreLu, 3>& repere);
std::optional<std::array<NombreLu, 3>> repere_ecrit(std::string_view nom_section, std::string_view nom_sollicitations);

// An effort handed to a calculation, as written.
struct EffortEcrit {
  std::array<double, 3> valeurs{0.0, 0.0, 0.0};
  bool change = false;
};
// An effort of a set as kept: its entry (from 1), its title and its type
// without trailing blanks, its N, My and Mz in the set's frame as read and
// as written (change: its own rounding, its components' and the set's
// frame's, changes the effort carried to the section, effort_porte_change).
struct EffortGarde {
  std::int32_t entree = 0;
  std::string titre;
  std::string type;
  std::array<double, 3> lu{0.0, 0.0, 0.0};
  EffortEcrit ecrit;
};
// A set's efforts given in its frame: as read, as written, and whether one
// of them changes at the section by more than single precision's own
// rounding of it; each by its entry and title.
struct EffortsGardes {
  std::vector<EffortGarde> efforts;
  std::map<std::pair<std::int32_t, std::string>, std::size_t> par_titre;
  bool change = false;
};
// The efforts kept for the set, none where none is kept; the address holds
// for the run.
const EffortsGardes* efforts_gardes(std::string_view nom_section, std::string_view nom_sollicitations);
// The effort kept of those for the entry under that title (without
// trailing blanks), none where none is kept.
const EffortGarde* effort_garde(const EffortsGardes& gardes, std::int32_t entree, std::string_view titre);
// Keeps an effort of a set under the section's and the set's names.
void noter_effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations, EffortGarde effort);
// The effort kept for the set's entry under that title (without trailing
// blanks), none where none is kept.
const EffortGarde* effort_garde(std::string_view nom_section, std::string_view nom_sollicitations,
                                std::int32_t entree, std::string_view titre);
// Whether the set keeps an effort that its rounding changes at the section
// (change above).
bool efforts_changes(std::string_view nom_section, std::string_view nom_sollicitations);
// The effort handed to a calculation, as written: an effort kept for the set
// that it equals, or equals times one factor (a factored effort), taken as
// written times that factor; none where no effort kept matches (an effort
// whose values single precision keeps, a sum of several efforts).
// The effort kept that the effort handed equals, or equals times one factor
// (to the rounding of the product; `facteur` receives it, 1 for an equal
// one); none where no effort kept is such.
const EffortGarde* effort_garde(const EffortsGardes& gardes, const std::array<double, 3>& effort, double& facteur);

std::optional<EffortEcrit> effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations,
                                        const std::array<double, 3>& effort);

}  // namespace kvo
