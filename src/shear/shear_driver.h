// The shear calculation driver: the thin-walled section of one CISA block
// built from its walls, computed and written to the note, then the stresses
// of each load set, then the section released.
//
// The run holds one shear section object and the drawing counters in one
// context, put back by reset_all(); the object is created and destroyed for
// each block, the counters go on over the blocks of a run.
//
// The folder shear holds the thin-wall records for shear and torsion
// (junction points and walls, their curvilinear moments, listings and result
// diagrams, merging and discretisation of wall sets), the CISA block
// (cisa_block.h), this driver, and the drawings of the thin-walled section
// and of the morphology.
#pragma once

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "input/study_as_written.h"
#include "sections/morphology.h"
#include "shear/shear_section.h"
#include "shear/wall_set.h"

namespace kvo {

struct ShearContext {
  std::unique_ptr<CIS_CISAILLEMENT_SECTION> section = std::make_unique<CIS_CISAILLEMENT_SECTION>();
  std::int32_t compteur_dessins_caracteristiques = 0;  // drawings of the characteristics and stresses
  std::int32_t compteur_dessins_morphologie = 0;       // drawings of the morphology
};

// The run's shear context.
ShearContext& shear_context();

// The section's geometry on its coordinates as written, for a section whose
// coordinates single precision changed: the section as read and as written
// (its coordinates changed) and how the caller places its walls (those of
// its set and of its morphology) on a section as written, or as written
// but for some coordinates (section_ecrite_sauf), so that each coordinate
// whose rounding moves a figure is named.
struct GeometrieEcrite {
  const SectionEcrite* section = nullptr;
  double etendue = 0.0;  // the section's extent as read: the scale of its positions
  // The noise of a figure of the walls' tables, as a part of the scale of
  // its quantity: that of a search-free computation in double precision
  // where single precision moved the section past its own rounding (a
  // figure it moves by less than kBruitCalcul of its scale still prints
  // otherwise than a run with D), kBruitCalcul within it.
  double bruit = kBruitCalcul;
  // The walls and the morphology (none for a section without one) with each
  // point at its place in the section given.
  std::function<void(const SectionEcrite&, CIS_DEFINITION_SECTION_EN_PAROIS&,
                     std::optional<CIS_MORPHOLOGIE_SECTION>&)>
      placer;
};

// Turns the section (the walls of the caller's set, plus those derived from
// the morphology when given, which is then written and drawn) into the
// discretised thin-walled section, computes it and writes its
// characteristics and their drawings; the flag is cleared on entry and set,
// with a command error, when the walls cannot be determined, cut or computed
// or a drawing file cannot be opened (the other drawings are still made).
// With the geometry as written, the section is computed a second time on it
// and each characteristic it would print otherwise is warned of, beside the
// characteristics.
void CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(std::string_view nom_section, std::string_view titre,
                                                      CIS_MORPHOLOGIE_SECTION* morphologie,
                                                      CIS_DEFINITION_SECTION_EN_PAROIS& parois, double pas,
                                                      bool& erreur, GeometrieEcrite* ecrite = nullptr);

// Stresses of one load set (MN, MN.m) and their note chapter and drawings;
// only after a characteristics call that left the flag clear. A drawing file
// that cannot be opened sets the flag with a command error.
// The section computed as written (single precision moved it) is loaded by
// the effort as written (efforts_ecrits, FY FZ MX), the effort read where
// none is given.
void CIS_CALCUL_CONTRAINTES_SOUS_CHARGEMENT(std::string_view nom_section, std::string_view titre, bool brut,
                                            double fy, double fz, double mx, bool& erreur,
                                            const std::array<double, 3>* efforts_ecrits = nullptr);

// Releases the arrays of the run's shear section; harmless when it has none.
void CIS_DETRUIRE_CISAILLEMENT_SECTION();

// Puts the CISA block routine into the block table.
void register_shear_blocks();

}  // namespace kvo
