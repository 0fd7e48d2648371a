#pragma once

// every report form in the form catalogue, each under its menu name
void RegistrarRelatorios();
