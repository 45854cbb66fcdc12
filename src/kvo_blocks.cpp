#include "kvo_blocks.h"

#include "checks/checks_blocks.h"
#include "dimensioning/dimensioning_blocks.h"
#include "loadings/loading_sets.h"
#include "materials/material_registry.h"
#include "sections/section.h"
#include "shear/shear_driver.h"

namespace kvo {

// Each block folder's registration function, in the order of the folders;
// a new block folder adds its line here, so that the program and the fuzz
// target answer the same keywords.
void register_all_blocks() {
  register_materials_blocks();  // MATE, EDIT MATE
  register_sections_blocks();   // SECT, EDIT SECT
  register_loadings_blocks();   // SOLL, EDIT SOLL
  register_checks_blocks();     // INTE, JUST
  register_dimensioning_blocks();  // DIME
  register_shear_blocks();      // CISA
}

}  // namespace kvo
