// What the folders above the engine (materials, zones, sections, loadings,
// checks, dimensioning, driver) may use of it: the engine's interface
// routines, which name a section, a zone or a law by its number and end with a
// status, and the check of those statuses. They include this header and no
// other header of the engine.
//
// Not theirs: the store's records (sections, zones, points, keyed lists,
// context), the law record and its evaluation, the calculation model and the
// equilibrium search, the splines, the diagram search, the creep model and the
// optimiser's steps. They reach those only through the routines below.
#pragma once

// The status (code, detail) that ends every engine routine, the status codes,
// the error stack and the engine's values for "not set" and "not given".
#include "engine/store/status.h"

// The check of a status by its caller: a code the caller does not expect
// stops the run.
#include "engine/interface/engine_status.h"

// Sections, their load frame and their points.
#include "engine/store/section_interface.h"

// Zones: creation, mother, parameters, activation, imposed strains, law
// modification, design and creep switches.
#include "engine/store/zone_interface.h"

// Saved section states: save, recall, complete, delete.
#include "engine/store/state_interface.h"

// Laws of a material for a limit state: create, copy, delete, read back, hole
// type and strain bounds (with the coefficient table GBD_LOI_COEFFS).
#include "engine/laws/law_interface.h"

// The law builders: linear, multi-linear, steel and mechanical laws, and the
// laws with curved branches (parabola-rectangle, degree n, Sargin, strands).
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"

// One value of a material's law: the stress or the modulus at a strain, the
// strain at a stress.
#include "engine/laws/law_queries.h"

// Calculations on a section: point strains and stresses, areas, mechanical
// characteristics, efforts of a plane, equilibrium, resisting effort,
// interaction diagram (with its table DiagramTable), shutdown.
#include "engine/interface/calculation_interface.h"

// Prestressing cables: tensioning, taking the stress out, bonding, permanent
// state.
#include "engine/interface/cable_interface.h"

// The design of the steel of a section (SC2_DIMENSIONNER) and whether the
// areas it left are not the least ones.
#include "engine/optimiser/design.h"

// The design trace file: its opening and closing.
#include "engine/store/trace.h"
