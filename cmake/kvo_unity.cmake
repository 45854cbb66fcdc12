# The test build compiles its libraries and test programs as unity sources:
# the files of a target, eight at a time, are compiled as one, so that the
# headers they share are read and their templates instantiated once per eight
# files. A file compiled alone keeps its own translation unit:
#  - every file of the folders below (KVO_UNITY_ALONE_FOLDERS);
#  - the files of KVO_UNITY_ALONE: each defines a file-local name (in an
#    anonymous namespace, or static) that another file of its program or a
#    header also defines; in one unity source the two would clash, or one
#    would silently hide or overload the other;
#  - the files with options of their own (kvo_optimised_test_sources).
# A new file whose file-local names clash with another's fails to compile in
# the unity build: it joins KVO_UNITY_ALONE, or its names are made its own.
# KVO_UNITY_BUILD=OFF compiles every file alone.

set(KVO_UNITY_ALONE_FOLDERS
  src/engine/optimiser src/shear src/report/svg_ src/checks/interaction src/input/data_precision
  tests/engine/optimiser tests/shear tests/datafiles)

set(KVO_UNITY_ALONE
  src/checks/justification/phased_prestressed_justification.cpp
  src/checks/justification/phased_reinforced_justification.cpp
  src/checks/justification/reinforced_justification.cpp src/checks/polygon.cpp
  src/checks/prestress_steps.cpp src/checks/strain_chapter.cpp
  src/core/command_errors.cpp src/core/format.cpp src/core/steel_selection.cpp src/core/stop.cpp
  src/core/vector.cpp
  src/dimensioning/design_step.cpp src/dimensioning/envelope.cpp src/dimensioning/phased_pass.cpp
  src/driver/record_channel.cpp
  src/engine/creep/creep_equilibrium.cpp src/engine/diagram/interaction_diagram.cpp
  src/engine/interface/cable_interface.cpp src/engine/laws/law_approximation.cpp
  src/engine/laws/law_evaluation.cpp src/engine/laws/law_interface.cpp
  src/engine/mechanics/efforts.cpp src/engine/mechanics/equilibrium.cpp
  src/engine/mechanics/integration.cpp src/engine/mechanics/potential_search.cpp
  src/engine/mechanics/section_model.cpp src/engine/numeric/spline.cpp
  src/engine/store/activation.cpp src/engine/store/context.cpp src/engine/store/point.cpp
  src/engine/store/section_state.cpp src/engine/store/state_interface.cpp src/engine/store/zone.cpp
  src/engine/store/zone_interface.cpp
  src/input/language.cpp src/input/lexer.cpp src/input/term_store.cpp
  src/library/fourier.cpp src/library/inversion.cpp src/library/module_list.cpp
  src/library/rotations.cpp src/library/strings_dates.cpp src/library/vector_ops.cpp
  src/loadings/combinations.cpp src/loadings/limit_state_entries.cpp
  src/loadings/limit_state_readers.cpp src/loadings/listing.cpp src/loadings/load_factors.cpp
  src/loadings/loadings_context.cpp
  src/materials/concrete_coefficients.cpp src/materials/concrete_situation_block.cpp
  src/materials/law_listing.cpp src/materials/material_tables.cpp
  src/materials/prestressing_steel.cpp src/materials/reinforcing_steel.cpp
  src/materials/steel_laws.cpp src/materials/steel_listing.cpp src/materials/structural_steel.cpp
  src/materials/user_material.cpp
  src/protocol/block_table.cpp src/protocol/protocol_context.cpp src/protocol/results_summary.cpp
  src/protocol/results_summary_print.cpp
  src/report/drawing_file.cpp src/report/html_escape.cpp src/report/note_bullets.cpp
  src/report/note_head.cpp src/report/note_tables.cpp src/report/note_text.cpp
  src/report/note_types.cpp src/report/note_writer.cpp
  src/sections/morphology.cpp src/sections/section_activation.cpp src/sections/section_edition.cpp
  src/sections/section_queries.cpp src/sections/shear_contours.cpp src/sections/zone_drawing.cpp
  src/sections/zone_tree_edition.cpp
  src/zones/points.cpp src/zones/reinforcement_options.cpp src/zones/shapes_rect_te_i.cpp
  src/zones/walls.cpp src/zones/zone_checks.cpp
  tests/checks/calculation_record_test.cpp tests/checks/frame_tables_test.cpp
  tests/checks/interaction_display_run_test.cpp tests/checks/interaction_drawings_test.cpp
  tests/checks/interaction_record_test.cpp tests/checks/interaction_writer_test.cpp
  tests/checks/justification_block_test.cpp tests/checks/phase_state_tree_test.cpp
  tests/checks/phased_reinforced_justification_test.cpp tests/checks/polygon_test.cpp
  tests/checks/prestress_steps_test.cpp tests/checks/reinforced_justification_test.cpp
  tests/checks/solicitation_test.cpp
  tests/core/cable_records_test.cpp tests/core/effort_records_test.cpp
   tests/core/format_reference.cpp
  tests/core/generalised_zone_test.cpp tests/core/limit_state_test.cpp
  tests/core/point_records_test.cpp tests/core/simple_records_test.cpp tests/core/vector_test.cpp
  tests/dimensioning/designable_zones_test.cpp tests/dimensioning/dime_search_outcome_test.cpp
  tests/dimensioning/envelope_test.cpp tests/dimensioning/frame_translation_test.cpp
  tests/dimensioning/phased_pass_test.cpp
  tests/driver/blocks_test.cpp tests/driver/end_of_data_test.cpp
  tests/driver/non_finite_guard_test.cpp tests/driver/record_channel_test.cpp
  tests/engine/creep/creep_equilibrium_test.cpp tests/engine/creep/creep_integration_test.cpp
  tests/engine/creep/creep_interface_test.cpp tests/engine/creep/creep_model_test.cpp

  tests/engine/diagram/interaction_diagram_test.cpp
  tests/engine/diagram/interaction_reference_test.cpp
  tests/engine/interface/cable_interface_test.cpp
  tests/engine/interface/calculation_interface_test.cpp
  tests/engine/laws/curved_law_builders_test.cpp tests/engine/laws/law_approximation_test.cpp
  tests/engine/laws/law_builders_test.cpp tests/engine/laws/law_families_test.cpp
  tests/engine/laws/permanent_state_laws_test.cpp tests/engine/laws/zone_law_test.cpp
  tests/engine/mechanics/efforts_test.cpp tests/engine/mechanics/equilibrium_property_test.cpp
  tests/engine/mechanics/integration_test.cpp tests/engine/mechanics/optimiser_terms_test.cpp
  tests/engine/mechanics/section_model_test.cpp tests/engine/mechanics/zone_areas_test.cpp
  tests/engine/numeric/polynomial_roots_test.cpp tests/engine/numeric/spline_operators_test.cpp
  tests/engine/numeric/spline_test.cpp tests/engine/store/state_interface_test.cpp
  tests/engine/store/zone_interface_test.cpp
  tests/engine_alloc/run_allocation_failure_test.cpp
  tests/input/data_precision_test.cpp tests/input/term_store_test.cpp
  tests/library/fourier_test.cpp tests/library/interpolation_test.cpp
  tests/library/inversion_test.cpp tests/library/list_sorts_test.cpp
  tests/library/matrix_ops_test.cpp tests/library/rotations_test.cpp tests/library/search_test.cpp
  tests/library/vector_ops_test.cpp
  tests/loadings/combinations_test.cpp tests/loadings/effort_bounds_test.cpp
  tests/loadings/load_factors_test.cpp
  tests/materials/concrete_laws_test.cpp tests/materials/concrete_listing_test.cpp
  tests/materials/concrete_properties_test.cpp tests/materials/edit_mate_run_test.cpp
  tests/materials/law_listing_test.cpp tests/materials/material_registry_test.cpp
  tests/materials/prestressing_steel_test.cpp tests/materials/reinforcing_steel_test.cpp
  tests/materials/situation_codes_test.cpp tests/materials/situation_reading_test.cpp
  tests/materials/steel_laws_test.cpp tests/materials/steel_listing_test.cpp
  tests/materials/structural_steel_test.cpp tests/materials/user_material_test.cpp
  tests/protocol/block_words_test.cpp
  tests/report/html_escape_test.cpp tests/report/note_document_test.cpp
  tests/report/note_head_test.cpp tests/report/note_tables_test.cpp
  tests/report/svg_arrows_test.cpp tests/report/svg_axes_test.cpp tests/report/svg_colours_test.cpp
  tests/report/svg_document_test.cpp tests/report/svg_graph_test.cpp
  tests/report/svg_lines_test.cpp tests/report/svg_series_test.cpp tests/report/svg_shapes_test.cpp
  tests/report/svg_state_test.cpp tests/report/svg_text_test.cpp
  tests/sections/section_activation_test.cpp tests/sections/section_calculation_test.cpp
  tests/sections/section_queries_test.cpp tests/sections/section_test.cpp
  tests/sections/shear_contours_test.cpp
  tests/zones/grid_squares_test.cpp tests/zones/points_test.cpp
  tests/zones/reinforcement_layout_test.cpp tests/zones/segment_test.cpp
  tests/zones/shape_outline_test.cpp tests/zones/shape_zone_test.cpp tests/zones/walls_test.cpp
  tests/zones/zone_checks_test.cpp tests/zones/zone_decoding_test.cpp
  tests/zones/zone_tree_test.cpp)

# kvo_unity(<target>): the target as unity sources, but for the files that
# are compiled alone (above).
function(kvo_unity target)
  if(NOT KVO_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    set(alone OFF)
    if(relative IN_LIST KVO_UNITY_ALONE)
      set(alone ON)
    endif()
    foreach(folder IN LISTS KVO_UNITY_ALONE_FOLDERS)
      string(FIND "${relative}" "${folder}" at)
      if(at EQUAL 0)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      set_source_files_properties(${path} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
