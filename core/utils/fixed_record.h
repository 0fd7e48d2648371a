// Fixed-width records of the files banks and authorities exchange (CNAB
// 240/400, statements, legacy tax files): a record is a table of fields,
// each at a position (from 1) with a width and a kind, used both to read a
// line and to write one. A value that does not fit its field is an error,
// never a shifted line.
#pragma once

#include <QString>

#include <stdexcept>

namespace RegistroFixo {

enum class Tipo {
    Alfa,    // text: written left-aligned, blank-filled
    Numerico // digits only: written right-aligned, zero-filled
};

struct Campo {
    const char *nome; // for messages
    int posicao;      // first position, from 1
    int largura;
    Tipo tipo = Tipo::Alfa;
};

// a value that does not fit its field, or a field outside its record
class CampoInvalido : public std::runtime_error
{
public:
    explicit CampoInvalido(const QString &motivo);
    const QString &motivo() const { return motivo_; }

private:
    QString motivo_;
};

// The characters of the field, fewer when the line ends first, empty past
// its end; nothing is trimmed.
QString Ler(const QString &linha, const Campo &campo);
// the same without the blanks around it
QString LerTexto(const QString &linha, const Campo &campo);
// Whether the field holds digits only (and at least one).
bool Numerico(const QString &linha, const Campo &campo);

// Writes `valor` into the field of `linha` (grown with blanks to reach it):
// text left-aligned and blank-filled, numbers right-aligned and zero-filled.
// Throws CampoInvalido when the value is wider than the field or a numeric
// field receives anything but digits.
void Escrever(QString &linha, const Campo &campo, const QString &valor);

} // namespace RegistroFixo
