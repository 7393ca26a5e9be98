#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/qx7391_annunciator_data.h>

// Annunciator panels ("QX7391 Annunciators", keyed by site, node and [Annunciator ID]) and
// their points ("QX7391 Annunciator Points", keyed further by [Point ID]). Writers and readers
// behave as those of the device tables: one transaction per call, a failed record left out
// (3), readers by node number alone, stopping at a full array, texts cut to their fields.

inline constexpr uint16_t LEDGERIO_ANNUNCIATORS = 32;
inline constexpr uint16_t LEDGERIO_POINTS_PER_ANNUNCIATOR = 64;

PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteAnnunPanelToDatabase(const QX7391_ANNUNCIATOR_DATA& panel, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteAnnunPanelToDatabase(const QX7391_ANNUNCIATOR_DATA* panels, uint16_t count,
                                                           const char* path);
// The node's annunciators; the array holds 32.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadAnnunPanelsFromDatabase(uint8_t node, QX7391_ANNUNCIATOR_DATA* panels,
                                                             uint16_t& count, const char* path);

PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteAnnunPointToDatabase(const QX7391_ANNUNCIATOR_DATA& point, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteAnnunPointToDatabase(const QX7391_ANNUNCIATOR_DATA* points, uint16_t count,
                                                           const char* path);
// The points of one annunciator of the node (the array holds 64), or of all of them
// (annunciator 0; the array holds 2048).
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadAnnunPointsFromDatabase(uint8_t node, uint8_t annunciator,
                                                             QX7391_ANNUNCIATOR_DATA* points, uint16_t& count,
                                                             const char* path);
