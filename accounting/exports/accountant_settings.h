// The accountant's settings of this installation: contador.ini in the
// program's folder (Windows-1252), the file the export command reads to know
// which tax-book system the accountant's office uses.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

struct ConfiguracaoContador {
    QString escritorio; // [contator] escritorio: the office's name
    QString nome;       // [contador] nome
    QString crc;        // [contador] crc
    QString codigo;     // [contador] codigo: the firm's code in the accountant's system
    QString email;      // [contador] email: where the export files are mailed
    QString sistema;    // [contador] sistema: "1" to "5"
};

// the program folder's contador.ini (the one the export command reads)
QString CaminhoContadorIni();

// the settings of the file; a missing file or key reads as empty
ConfiguracaoContador LerContadorIni(const QString &caminho);
// Writes the five texts and, when not empty, sistema (an empty sistema
// leaves the key as it was); other keys and sections stay. False when the
// file cannot be written.
bool GravarContadorIni(const QString &caminho, const ConfiguracaoContador &c);

// the system a sistema text selects by its first character: 1 to 5, else 0
int SistemaSelecionado(const QString &sistema);
#pragma GCC visibility pop
