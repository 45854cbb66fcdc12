// The cross-section: the root of a tree of zones, read from a SECT block,
// registered by its name, with its flat list of zones, its materials, its
// principal material, its extent and its shear morphology.
//
// The sections' module state is one context: the registry LES_SECTIONS (in
// the order of the SECT blocks), the counter that gives each section its
// engine section number, and the arena that owns the sections. A section
// owns its zones (through the generalised zone); the registry and
// TOUTES_LES_ZONES only refer to records owned elsewhere. Nothing is ever
// removed before the end of the run.
//
// The folder sections holds the SECT block (TITR, SYME, the top-level CONT,
// CHAR and PREC zones and the MORP shear morphology), the lookups and queries
// by section name, the contours around a point and the morphology records
// read by shear; EDIT SECT (section_edition.h: a chapter per section with its
// zones and its gross, net and homogenised characteristics, and two drawings
// <name><n>.svg and <name><n>_D.svg); the activation of a section in the
// engine, the tensioning of its cables, its gross frame, the state chains and
// cumulated strains of calculations by construction phases; and the
// preparation of a section for a calculation under one limit state
// (section_calculation.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/generalised_zone.h"
#include "core/simple_records.h"
#include "sections/morphology.h"
#include "zones/zone.h"

namespace kvo {

class KVO_SECTION : public ClonableZone<KVO_SECTION> {
 public:
  KVO_SECTION() = default;
  // Deep: the copied zones name the copy as their section (and the top-level
  // ones as their mother), and TOUTES_LES_ZONES refers to the copied zones.
  KVO_SECTION(const KVO_SECTION& other);
  KVO_SECTION& operator=(const KVO_SECTION&) = delete;

  // Reads the block from the first keyword after the name to
  // FIN_SECT, then lists the zones and the materials.
  void KVO_DECODER_SECTION(bool& erreur);
  // One top-level zone sub-block of the kind (CONT, CHAR or PREC).
  void KVO_DECODER_SOUS_SECTION(std::string_view type_zone, bool& erreur);
  // The created mark, the name, the next engine section number and
  // the empty material list.
  void KVO_INITIALISER_SECTION(std::string_view nom);
  // Every zone of the tree: for each top-level zone its descendants in
  // pre-order, then the zone; a repeated sub-zone name is a command error.
  void KVO_LISTER_ZONES_SECTION(bool& erreur);
  // The distinct material names of the zones and profiles, in order of first
  // use; a steel frame keeps its materials on its profiles only.
  void KVO_LISTER_MATERIAUX_SECTION();
  // The extent of the zone tree (m), from its own points (0 to 0 without points).
  void KVO_EMPRISE_SECTION();
  // The geometry of the zone tree (command errors), then warnings for the
  // points of sub-zones outside their mother zone.
  void KVO_CONTROLE_SECTION(bool& erreur) const;

  // The principal material after a top-level zone was read (its material
  // name, kind and registration).
  void mettre_a_jour_materiau_principal(const KVO_ZONE& zone);
  // The end of the block: the zone list, the material list, and a principal
  // material taken from that list when no zone gave one.
  void lister_zones_et_materiaux(bool& erreur);

  // The zone of the name among TOUTES_LES_ZONES (the first one), through a
  // hashed index of the list; null when none.
  KVO_ZONE_GENERALISEE* zone_de_nom(std::string_view nom) const;

  UEF_VECTOR TOUTES_LES_ZONES;    // of KVO_ZONE_GENERALISEE_POINTEUR
  UEF_VECTOR TOUS_LES_MATERIAUX;  // of KVO_NOM
  std::array<double, 2> EMPRISE_Y{0.0, 0.0};  // minimum, maximum (m)
  std::array<double, 2> EMPRISE_Z{0.0, 0.0};
  KVO_NOM MATERIAU_PRINCIPAL;
  CIS_MORPHOLOGIE_SECTION MORPHOLOGIE;

 private:
  // Positions in TOUTES_LES_ZONES by zone name, over its first
  // m_zones_indexees entries; positions hold in a copy too.
  mutable std::unordered_map<std::string, std::int32_t> m_positions_zones;
  mutable std::int32_t m_zones_indexees = 0;
};

struct SectionsContext {
  // References to the sections, in the order of their blocks.
  UEF_VECTOR LES_SECTIONS;
  // Sections initialised so far: the last engine section number given.
  std::int32_t COMPTEUR_SECTIONS = 0;
  // The owner of the sections, in the order of their creation.
  std::vector<std::unique_ptr<KVO_SECTION>> sections;
  // Drawings of EDIT SECT: the last number given to a section drawing and to
  // a large-format drawing, and the file names (without ".svg") written so
  // far by each, so that no edition overwrites another's file.
  std::int32_t COMPTEUR_DESSINS_SECTION = 0;
  std::int32_t COMPTEUR_DESSINS_GRAND_FORMAT = 0;
  std::set<std::string> dessins_section;
  std::set<std::string> dessins_grand_format;
  // Positions in LES_SECTIONS by name (trailing blanks dropped), the first
  // section of a name kept; covers the first sections_indexees entries and
  // catches up with the registry at the next lookup.
  std::unordered_map<std::string, std::int32_t> positions_par_nom;
  std::int32_t sections_indexees = 0;
};

// The run's sections state.
SectionsContext& sections();
// Back to the state at load (tests).
void reset_sections();

// The SECT block, after its keyword: creates, registers and reads one
// section; a name already registered is a command error.
void KVO_DECODER_CREER_SECTION(bool& erreur);

// The registered section of the name (32 characters); null when none, no
// message. Found through a hashed index of the registry.
KVO_SECTION* KVO_GET_PT_SECTION(std::string_view nom_section);

// Puts the SECT routine into the block table and the EDIT SECT routine
// under the object word SECT.
void register_sections_blocks();

}  // namespace kvo
