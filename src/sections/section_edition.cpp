// EDIT SECT: the chapter of each section chosen in the note and its two
// drawings.
#include "sections/section_edition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/optimiser/design_support.h"
#include "engine/store/list.h"
#include "engine/store/section.h"
#include "input/study_as_written.h"
#include "input/typed_reads.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"
#include "report/drawing_file.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "report/svg_arrows.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_state.h"
#include "report/svg_text.h"
#include "sections/engine_copy_as_written.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"
#include "sections/zone_drawing.h"

namespace kvo {
namespace {

constexpr std::string_view SITUATION = "EXPLOITATION_SERVICE";
constexpr std::string_view TAILLE_AXES = "50%";

std::string sans_blancs_fin(std::string_view s) { return std::string(text::trim_right(s)); }

struct Cadre {
  double dy = 0.0;
  double dz = 0.0;
  PageDessin page;
};

// Activates the section, recomputes its extent and derives the page factors.
Cadre preparer(KVO_SECTION& section) {
  KVO_VERIFIER_STATUT({KVO_ACTIVER_SECTION(section.GET_NOM_ZONE()), 0}, "KVO_ACTIVER_SECTION");
  section.KVO_EMPRISE_SECTION();
  Cadre c;
  c.dy = section.EMPRISE_Y[1] - section.EMPRISE_Y[0];
  c.dz = section.EMPRISE_Z[1] - section.EMPRISE_Z[0];
  KVO_ASSERT(c.dy > 0.0 && c.dz > 0.0, " Dessin section impossible : une dimension est nulle");
  c.page = page_dessin(c.dy, c.dz);
  return c;
}

// The next drawing number for the section whose file name was not written
// yet in this run by this kind of drawing; the name is recorded.
std::string nom_dessin(const KVO_SECTION& section, std::int32_t& compteur, std::set<std::string>& ecrits) {
  std::string nom;
  do {
    ++compteur;
    nom = sans_blancs_fin(section.GET_NOM_ZONE()) + std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(compteur)));
  } while (ecrits.count(nom) != 0);
  ecrits.insert(nom);
  return nom;
}

// Opens the drawing "<fichier>.svg" on the unit with the page size, the frame
// on the extent widened by a fifth and the head written. A file that cannot
// be opened is a command error; the frame is set all the same, so that the
// zones drawn meanwhile go nowhere in a sound frame.
std::optional<DrawingFile> ouvrir_dessin(std::int32_t unite, const std::string& fichier, const KVO_SECTION& section,
                                         const Cadre& c, const std::array<std::int32_t, 2>& taille, bool& erreur) {
  const CadreDessin cadre{taille,
                          {section.EMPRISE_Y[0] - c.dy / 5.0, section.EMPRISE_Y[1] + c.dy / 5.0},
                          {section.EMPRISE_Z[0] - c.dz / 5.0, section.EMPRISE_Z[1] + c.dz / 5.0}};
  const ProtocolContext& p = protocol();
  std::optional<DrawingFile> dessin =
      open_drawing_file({p.GLO_CHEMIN_SVG, p.GLO_CHEMIN_SVG_RELATIF}, fichier, cadre, erreur, unite);
  if (!dessin) {
    UTL_04_INITIALISER_FICHIER_DESSIN(unite);
    UTL_04_INITIALISE_SVG(cadre.taille, cadre.bornes_y, cadre.bornes_z);
  }
  return dessin;
}

// The zones of the section in the drawing open: their figures, the axes
// with their graduations, arrow heads and names over them (where the origin
// lies in the drawing), then the points' numbers, which keep off the axes'
// texts. Returns the numbers left out.
std::vector<std::int32_t> dessiner_zones(const KVO_SECTION& section, const Cadre& c) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i)))
      KVO_DESSIN_RECURSIF(*zone, section.EMPRISE_Y, section.EMPRISE_Z);
  NumerotationSection numeros(section);
  UTL_04_AFFICHER_AXES_SECTION_SVG(section.EMPRISE_Y[1], section.EMPRISE_Z[1], c.dy, c.dz, TAILLE_AXES);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i))) numeros.ecrire_zone(*zone);
  return numeros.omis();
}

// Writes under the drawing made (named dessin) the graduations its axes
// left out.
void dire_graduations_omises(bool dessine, std::string_view dessin) {
  const std::string ligne = svg_omitted_graduations_line(dessin, "Y", "Z", false);
  if (dessine && !ligne.empty()) UTL_02_ECRIRE_TEXTE(ligne);
}

// The end of the drawing and of its unit.
void finir_dessin(std::int32_t unite) {
  UTL_04_FINALISER_SVG();
  units().close(unite);
}

void puce(std::string_view libelle, const std::string& valeur) { UTL_02_ECRIRE_PUCE(std::string(libelle) + valeur); }

// The printed characteristics of a group: centroid, angle, area, inertias.
struct Caracteristiques {
  double y = 0.0, z = 0.0, angle = 0.0, aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
};

// Each characteristic as the note names and prints it.
std::vector<std::pair<std::string, std::string>> imprimees(const Caracteristiques& c) {
  return {{"y cdg (m)", KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(c.y)},
          {"z cdg (m)", KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(c.z)},
          {"angle (deg)", KVO_CHAINE_NUMERIQUE_DOUBLE(c.angle * 180.0 / M_PI)},
          {"Aire (m2)", KVO_CHAINE_NUMERIQUE_DOUBLE(c.aire)},
          {"Inertie y (m4)", KVO_CHAINE_NUMERIQUE_DOUBLE(c.inertie_1)},
          {"Inertie z (m4)", KVO_CHAINE_NUMERIQUE_DOUBLE(c.inertie_2)}};
}

Caracteristiques calculer(std::int32_t numero_section, std::int32_t etat_limite, SC2_STATUT& statut) {
  Caracteristiques c;
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  SC2_CARACTERISTIQUES_MECANIQUES(numero_section, etat_limite, c.y, c.z, c.angle, c.aire, c.inertie_1, c.inertie_2,
                                  std::span<const double>(zero), statut);
  // A principal inertia within the noise of a zero of the section's
  // inertias (a line of walls about itself, the rounding of the difference
  // of two equal sums) is 0, not its rounding residue.
  const double bruit = kBruitZero * kBruitCalculDirect * std::max(std::fabs(c.inertie_1), std::fabs(c.inertie_2));
  if (std::isfinite(bruit) && std::fabs(c.inertie_1) <= bruit) c.inertie_1 = 0.0;
  if (std::isfinite(bruit) && std::fabs(c.inertie_2) <= bruit) c.inertie_2 = 0.0;
  return c;
}

// The group's characteristics on the section as written: the engine
// section copied, as active as it is, under a number no section holds, each
// point that single precision moved put at its place as written, computed
// for the same limit state without a word to the trace, the copy removed.
// None when the copy has none.
std::optional<Caracteristiques> sur_la_section_ecrite(std::int32_t numero_section, std::int32_t etat_limite,
                                                      const SectionEcrite& ecrite) {
  return sur_la_copie_ecrite(numero_section, &ecrite, [&](std::int32_t copie) -> std::optional<Caracteristiques> {
    SC2_STATUT calcul;
    const Caracteristiques c = calculer(copie, etat_limite, calcul);
    if (calcul.code != 0) return std::nullopt;
    return c;
  });
}

// Each characteristic with its value, as the note names and prints it, and
// its scale: the section's extent for the centroid, the figure's own size
// for the area and the inertias; the angle's is that of its inertias.
std::vector<CaracteristiqueImprimee> valeurs(const Caracteristiques& c, double etendue) {
  const std::array<double, 6> v{c.y, c.z, c.angle * 180.0 / M_PI, c.aire, c.inertie_1, c.inertie_2};
  const std::array<double, 6> echelles{etendue, etendue, 0.0, 0.0, 0.0, 0.0};
  // The axis whose coordinates move each: y for the y centroid and the
  // inertia about z, z for the z centroid and the inertia about y.
  static constexpr std::array<char, 6> AXES{'Y', 'Z', '\0', '\0', 'Z', 'Y'};
  std::vector<CaracteristiqueImprimee> liste;
  const auto textes = imprimees(c);
  for (std::size_t i = 0; i < textes.size(); ++i)
    liste.push_back({textes[i].first, textes[i].second, "", v[i], {}, echelles[i], AXES[i], true});
  return liste;
}

// The characteristics read and as written compared as the note prints
// them (values(), its scales), the principal angle weighed at its inertias,
// each principal inertia's zero at the section's inertias, the principal
// axes taken in the other order the same axes.
std::vector<CaracteristiqueImprimee> comparer_figures(const Caracteristiques& lues, const Caracteristiques& ecrites,
                                                      double etendue) {
  std::vector<CaracteristiqueImprimee> comparees = valeurs(lues, etendue);
  const std::vector<CaracteristiqueImprimee> b = valeurs(ecrites, etendue);
  for (std::size_t i = 0; i < comparees.size(); ++i) {
    comparees[i].sur_ecrites = b[i].imprimee;
    comparees[i].ecrite = b[i].lue;
  }
  poser_angle_principal(comparees[2], {lues.inertie_1, lues.inertie_2}, {ecrites.inertie_1, ecrites.inertie_2});
  // A principal inertia's zero (a line of walls has none about itself) is
  // the noise of sums and products of coordinates in double precision,
  // weighed at the section's inertias, not at its own size.
  const double inerties = std::max({std::fabs(lues.inertie_1), std::fabs(lues.inertie_2),
                                    std::fabs(ecrites.inertie_1), std::fabs(ecrites.inertie_2)});
  comparees[4].bruit_zero = kBruitCalculDirect * inerties;
  comparees[5].bruit_zero = kBruitCalculDirect * inerties;
  ramener_repere_principal(comparees[2], comparees[4], comparees[5]);
  return comparees;
}

// The value of a characteristic by its place in values().
double valeur_de(const Caracteristiques& c, std::size_t i) {
  const std::array<double, 6> v{c.y, c.z, c.angle * 180.0 / M_PI, c.aire, c.inertie_1, c.inertie_2};
  return v[i];
}

// The coordinates whose rounding moves each changed characteristic, so that
// one round of remedies prints the figure as written: every coordinate
// (word and value) whose rounding alone, the others as written, moves it
// past the rule; then, while the section with those written and the others
// as read still prints it otherwise, the one of the others that moves it
// most alone. Each characteristic's list in the order read; none for a
// characteristic printed alike.
std::vector<std::vector<CoordonneeEcrite>> coordonnees_a_ecrire(const SectionEcrite& ecrite,
                                                                std::int32_t numero_section, std::int32_t etat_limite,
                                                                const std::vector<CaracteristiqueImprimee>& comparees,
                                                                const Caracteristiques& sur_ecrites) {
  std::vector<std::vector<CoordonneeEcrite>> nommees(comparees.size());
  std::vector<CoordonneeEcrite> candidates;
  for (const CoordonneeEcrite& c : ecrite.ecrites) {
    const bool vue = std::any_of(candidates.begin(), candidates.end(), [&](const CoordonneeEcrite& d) {
      return d.mot == c.mot && d.ecrite == c.ecrite;
    });
    if (!vue) candidates.push_back(c);
  }
  const double etendue = ecrite.lue.etendue;
  std::vector<std::optional<Caracteristiques>> seules(candidates.size());
  for (std::size_t k = 0; k < candidates.size(); ++k)
    seules[k] = sur_la_section_ecrite(numero_section, etat_limite, section_ecrite_sauf(ecrite, {candidates[k]}));
  std::vector<std::vector<CaracteristiqueImprimee>> par_candidate(candidates.size());
  for (std::size_t k = 0; k < candidates.size(); ++k)
    if (seules[k]) par_candidate[k] = comparer_figures(*seules[k], sur_ecrites, etendue);
  for (std::size_t i = 0; i < comparees.size(); ++i) {
    if (!figure_differe(comparees[i])) continue;
    std::vector<bool> nommee(candidates.size(), false);
    for (std::size_t k = 0; k < candidates.size(); ++k)
      nommee[k] = !seules[k] || figure_differe(par_candidate[k][i]);
    for (;;) {
      std::vector<CoordonneeEcrite> restes;
      for (std::size_t k = 0; k < candidates.size(); ++k)
        if (!nommee[k]) restes.push_back(candidates[k]);
      if (restes.empty()) break;
      const std::optional<Caracteristiques> apres =
          sur_la_section_ecrite(numero_section, etat_limite, section_ecrite_sauf(ecrite, restes));
      if (apres && !figure_differe(comparer_figures(*apres, sur_ecrites, etendue)[i])) break;
      std::size_t plus = candidates.size();
      double plus_ecart = -1.0;
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (nommee[k]) continue;
        const double ecart = std::fabs(valeur_de(*seules[k], i) - valeur_de(sur_ecrites, i));
        if (ecart > plus_ecart) {
          plus_ecart = ecart;
          plus = k;
        }
      }
      if (!apres || plus == candidates.size()) {
        std::fill(nommee.begin(), nommee.end(), true);
        break;
      }
      nommee[plus] = true;
    }
    for (std::size_t k = 0; k < candidates.size(); ++k)
      if (nommee[k]) nommees[i].push_back(candidates[k]);
  }
  return nommees;
}

// Warns, beside the group in the notes, of each characteristic that the
// section as written would print otherwise beyond the noise of its
// computation, naming every coordinate whose rounding moves it. Only a
// section that single precision moved pays the second calculation; one
// that cannot be made is said.
void comparer_aux_coordonnees_ecrites(std::string_view nom_section, const SectionEcrite* ecrite,
                                      std::int32_t numero_section, std::int32_t etat_limite, std::string_view groupe,
                                      const Caracteristiques& lues) {
  if (ecrite == nullptr || !ecrite->deplacee()) return;
  const std::string objet = " Section " + sans_blancs_fin(nom_section) + ", caracteristiques " + std::string(groupe);
  const std::optional<Caracteristiques> sur_ecrites = sur_la_section_ecrite(numero_section, etat_limite, *ecrite);
  if (!sur_ecrites) {
    const std::string message = objet + " non comparees a la section ecrite : son calcul est impossible";
    KVO_MESSAGE_AVERTISSEMENT(message);
    UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
    return;
  }
  const std::vector<CaracteristiqueImprimee> comparees = comparer_figures(lues, *sur_ecrites, ecrite->lue.etendue);
  if (!std::any_of(comparees.begin(), comparees.end(), figure_differe)) return;
  // A group that holds the steel (its figures not the gross ones) holds the
  // steel a design wrote in, which no run with D designs where single
  // precision moved the design: a change found is said, without a figure
  // that no run prints.
  const auto tient_l_acier = [&] {
    SC2_STATUT brut;
    const Caracteristiques b = calculer(numero_section, ENGINE_ETAT_LIM_MECA, brut);
    return brut.code != 0 || b.aire != lues.aire || b.inertie_1 != lues.inertie_1 || b.inertie_2 != lues.inertie_2;
  };
  if (ecrite->dimensionnee_arrondie() && tient_l_acier()) {
    const std::string remede = remede_dimensionnement(ecrite->dimensionnee_coordonnees, ecrite->dimensionnee_efforts);
    const std::string message =
        objet + " non comparees a la section ecrite : section dimensionnee lue en simple precision ; " + remede;
    KVO_MESSAGE_AVERTISSEMENT(message);
    UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
    return;
  }
  const std::vector<std::vector<CoordonneeEcrite>> nommees =
      coordonnees_a_ecrire(*ecrite, numero_section, etat_limite, comparees, *sur_ecrites);
  for (std::size_t i = 0; i < comparees.size(); ++i) {
    const std::string message = message_caracteristique_nommant(objet, comparees[i], nommees[i]);
    if (message.empty()) continue;
    KVO_MESSAGE_AVERTISSEMENT(message);
    UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
  }
}

// One group of characteristics under its title, for the engine limit state;
// with verifier_seulement, only their check.
void caracteristiques(const KVO_SECTION& section, const SectionEcrite* ecrite, std::int32_t etat_limite,
                      std::string_view titre, std::string_view groupe, bool verifier_seulement) {
  const std::int32_t numero_section = section.GET_NUMERO_SECTION_SC2();
  SC2_STATUT statut;
  const Caracteristiques c = calculer(numero_section, etat_limite, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_CARACTERISTIQUES_MECANIQUES");
  // Geometry at the edge of what a double holds (a side of 1e150 cubed)
  // gives characteristics that no note may show: the edition stops.
  std::string_view nom_groupe = text::trim(titre);
  while (!nom_groupe.empty() && (nom_groupe.back() == ':' || nom_groupe.back() == ' ')) nom_groupe.remove_suffix(1);
  const std::string de_groupe = " (" + std::string(nom_groupe) + ")";
  for (const auto& [valeur, nom] : {std::pair{c.y, "y cdg (m)"}, std::pair{c.z, "z cdg (m)"},
                                    std::pair{c.angle * 180.0 / M_PI, "angle (deg)"}, std::pair{c.aire, "Aire (m2)"},
                                    std::pair{c.inertie_1, "Inertie y (m4)"}, std::pair{c.inertie_2, "Inertie z (m4)"}})
    KVO_VERIFIER_CALCULABLE(valeur, nom + de_groupe);
  if (verifier_seulement) return;
  UTL_02_ECRIRE_TITRE(titre, 3);
  UTL_02_DEBUT_PUCE();
  puce("y cdg      (m) : ", KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(c.y));
  puce("z cdg      (m) : ", KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(c.z));
  // The engine gives 0 for an angle made of noise (a product of inertia
  // within the rounding of the moments); any other angle is real, however
  // small, and is printed as it is.
  puce("angle    (deg) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(c.angle * 180.0 / M_PI));
  puce("Aire      (m2) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(c.aire));
  puce("Inertie y (m4) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(c.inertie_1));
  puce("Inertie z (m4) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(c.inertie_2));
  UTL_02_FIN_PUCE();
  comparer_aux_coordonnees_ecrites(section.GET_NOM_ZONE(), ecrite, numero_section, etat_limite, groupe, c);
}

// The net or homogenised group, when every material of the section defines
// that limit state in service; a section without principal material (cables
// alone) has none.
void caracteristiques_materiau(const KVO_SECTION& section, const SectionEcrite* ecrite, std::string_view etat_limite,
                               std::string_view titre, std::string_view groupe, bool verifier_seulement) {
  const std::string& nom = section.GET_NOM_ZONE();
  if (!EST_RENSEIGNE_CHAINE(section.MATERIAU_PRINCIPAL.m_le_nom)) return;
  if (!KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION(nom, text::fixed(SITUATION, 32), text::fixed(etat_limite, 32)))
    return;
  const std::int32_t numero = KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(
      section.MATERIAU_PRINCIPAL.m_le_nom, text::fixed(SITUATION, 32), text::fixed(etat_limite, 32));
  caracteristiques(section, ecrite, numero, titre, groupe, verifier_seulement);
}

constexpr std::string_view BRUTES = "Caractéristiques brutes : ";
constexpr std::string_view NETTES = "Caractéristiques nettes : ";
constexpr std::string_view HOMOGENEISEES = "Caractéristiques homogeneisees (n=15) : ";

// The three groups, checked or written, each compared with the section as
// written, taken once for them.
void les_caracteristiques(const KVO_SECTION& section, bool verifier_seulement) {
  const SectionEcrite* ecrite = verifier_seulement ? nullptr : section_ecrite(section.GET_NOM_ZONE());
  caracteristiques(section, ecrite, ENGINE_ETAT_LIM_MECA, BRUTES, "brutes", verifier_seulement);
  caracteristiques_materiau(section, ecrite, "MECA_NET", NETTES, "nettes", verifier_seulement);
  caracteristiques_materiau(section, ecrite, "MECA_HOMOGENEISE", HOMOGENEISEES, "homogeneisees (n=15)",
                            verifier_seulement);
}

void editer_les_deux(KVO_SECTION& section, bool& erreur) {
  KVO_EDITER_DESSINER_SECTION(section, erreur);
  KVO_DESSINER_SECTION_GRAND_FORMAT(section, erreur);
}

}  // namespace

void KVO_EDITER_DESSINER_SECTIONS(bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  if (text::cut(nom, 4) != "TOUT") {
    KVO_SECTION* section = KVO_GET_PT_SECTION(nom);
    KVO_ASSERT_COMMANDE(section != nullptr, "la section " + sans_blancs_fin(nom) + " n existe pas", erreur);
    if (section == nullptr) return;
    editer_les_deux(*section, erreur);
    return;
  }
  SectionsContext& s = sections();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(s.LES_SECTIONS); ++i) {
    const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(s.LES_SECTIONS.element(i));
    if (reference == nullptr) continue;
    if (auto* section = dynamic_cast<KVO_SECTION*>(reference->m_la_zone)) editer_les_deux(*section, erreur);
  }
}

void KVO_EDITER_DESSINER_SECTION(KVO_SECTION& section, bool& erreur) {
  SectionsContext& s = sections();
  const std::string fichier = nom_dessin(section, s.COMPTEUR_DESSINS_SECTION, s.dessins_section);
  const std::string& nom = section.GET_NOM_ZONE();
  // Characteristics that are not numbers stop the edition before any of it
  // (its drawing, its zones) is written: they are checked on the whole
  // section, active as the edition has it.
  KVO_VERIFIER_STATUT({KVO_ACTIVER_SECTION(nom), 0}, "KVO_ACTIVER_SECTION");
  les_caracteristiques(section, true);
  UTL_02_ECRIRE_TITRE("Section : " + sans_blancs_fin(nom) + " - " + sans_blancs_fin(section.GET_TITRE_ZONE()), 2);
  const Cadre c = preparer(section);
  const std::optional<DrawingFile> dessin =
      ouvrir_dessin(UNIT_DRAWING, fichier, section, c, taille_image_normale(c.page), erreur);

  if (dessin) {
    const std::array<std::int32_t, 2> objet = taille_objet_note(c.page);
    UTL_02_ECRIRE_SAUT_PAGE_HTML();
    UTL_02_ECRIRE_CLEANER_HTML();
    UTL_02_ECRIRE_INCLUSION_OBJET_HTML(dessin->note_path, std::make_pair(objet[0], objet[1]));
    UTL_02_ECRIRE_TEXTE("     ");
    UTL_02_ECRIRE_LIEN_HYPERTEXTE(sans_blancs_fin(protocol().GLO_CHEMIN_SVG_RELATIF) + fichier + "_D.svg",
                                  "==================================> DESSIN EN GRANDE LARGEUR");
  }
  // The drawing is made before the zones' entries, so that the numbers it
  // leaves out are said under it.
  const std::vector<std::int32_t> omis = dessiner_zones(section, c);
  if (dessin && !omis.empty()) UTL_02_ECRIRE_TEXTE(ligne_numeros_omis("Dessin", omis));
  dire_graduations_omises(dessin.has_value(), "Dessin");

  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i)))
      KVO_EDITION_RECURSIVE(*zone, 2, section.EMPRISE_Y, section.EMPRISE_Z);
  finir_dessin(UNIT_DRAWING);

  les_caracteristiques(section, false);
}

void KVO_DESSINER_SECTION_GRAND_FORMAT(KVO_SECTION& section, bool& erreur) {
  SectionsContext& s = sections();
  const std::string fichier = nom_dessin(section, s.COMPTEUR_DESSINS_GRAND_FORMAT, s.dessins_grand_format);
  const Cadre c = preparer(section);
  const std::optional<DrawingFile> dessin =
      ouvrir_dessin(UNIT_WIDE_DRAWING, fichier + "_D", section, c, taille_image_large(c.page), erreur);
  const std::vector<std::int32_t> omis = dessiner_zones(section, c);
  finir_dessin(UNIT_WIDE_DRAWING);
  if (dessin && !omis.empty()) UTL_02_ECRIRE_TEXTE(ligne_numeros_omis("Dessin en grande largeur", omis));
  dire_graduations_omises(dessin.has_value(), "Dessin en grande largeur");
}

std::optional<std::array<double, 2>> centre_gravite_brut_ecrit(std::int32_t numero_section,
                                                               const SectionEcrite& ecrite) {
  const std::optional<Caracteristiques> brutes = sur_la_section_ecrite(numero_section, ENGINE_ETAT_LIM_MECA, ecrite);
  if (!brutes) return std::nullopt;
  return std::array<double, 2>{brutes->y, brutes->z};
}

}  // namespace kvo
