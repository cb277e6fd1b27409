#pragma once

#include "config_record.h"
#include "service_pipe.h"

#include <QString>

// The configuration file "Qiro.cfg" in the input method's data folder (installed-file entry
// ConfigFile). Every write is followed by the configuration-changed message to the service.

enum class ConfigFileState { Read, Missing, Unreadable };

// Reads the record at the head of the file at `path`; `record` is changed only when the state
// is Read.
ConfigFileState ReadConfigFile(const QString& path, ImeConfigRecord& record);
// Writes `record` (with its size set) as the first 334 bytes of the file at `path`. A longer
// file keeps its tail. The whole file is written anew beside the old one and renamed over
// it. 1 on success; on failure the old file is unchanged.
int WriteConfigFile(const QString& path, const ImeConfigRecord& record);

// The record of a new configuration: the defaults, "Qiro.imc" or else the first other ".imc"
// file of the data folder, "Qiro.ims" or else the first other ".ims" file.
void MakeDefaultConfig(ImeConfigRecord& record);
// Reads the configuration file. When it does not exist, writes the default record with
// SaveConfig and gives it. 0 when the file exists but cannot be read (`record` untouched) or
// the input method is not installed.
int LoadConfig(ImeConfigRecord& record);
// Writes the configuration file and sends the configuration-changed message. 0 when the file
// cannot be written (nothing is sent then), else 1; the service's answer is not used.
int SaveConfig(const ImeConfigRecord& record);
// The same, the messages waiting at most what is left of `waits`.
int LoadConfig(ImeConfigRecord& record, ServiceWaitBudget& waits);
int SaveConfig(const ImeConfigRecord& record, ServiceWaitBudget& waits);
