// Makes the small tools known to the form launcher: "TCores", "TAjuda",
// "TCalculadora", "TCalendario", "TDifData", "TFileExplorer" and
// "TfrmIPInternet".
#pragma once
#pragma GCC visibility push(default)

void RegistrarFerramentas();
#pragma GCC visibility pop
