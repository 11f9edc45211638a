#pragma once
// Running the export command in this process, as the batch program does
// after loading the plug-in.

// Registers the exporter's command with the host stand-in once; false when
// that failed.
bool exporterRegistered();
