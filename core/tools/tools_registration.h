// Makes the small tools known to the form launcher: "TCores", "TAjuda",
// "TCalculadora", "TCalendario", "TDifData", "TFileExplorer" and
// "TfrmIPInternet".
#pragma once

void RegistrarFerramentas();
