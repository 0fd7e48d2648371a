/*
 * Turns typed values into padded text fields and back, and moves the resulting lines to and from
 * files. A Registro checks its table once on construction, and the reading and writing code then
 * relies on that. Values set on a Linha are held as unpadded text with two flags per field;
 * Registro::escrever walks the table in order and pads each one through preencher, which the
 * single-field Escrever also uses. Registro::ler does the reverse, slicing a line into a Linha
 * whose getters convert on demand. Lines then go through ArquivoSaida::gravar, and fechar must
 * follow the last of them for the file to appear under its name.
 */
#include "fixed_record.h"

#include "core/encoding/win1252.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace RegistroFixo {

namespace
{

QString nomeDe(const Campo &campo) { return QString::fromUtf8(campo.nome); }

// True for an empty text as well, so callers that need at least one digit test for that
// themselves. Only ASCII 0 to 9 count; digits of other scripts are refused.
bool soDigitos(const QString &v)
{
    for (QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool soBrancos(const QString &v)
{
    for (QChar c : v)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// An empty text passes too, which is how DataDoTexto treats a date set as empty as no date.
bool soZerosOuBrancos(const QString &v)
{
    for (QChar c : v)
        if (c != QLatin1Char('0') && c != QLatin1Char(' '))
            return false;
    return true;
}

bool ehData(Tipo tipo) { return tipo == Tipo::Data || tipo == Tipo::DataAMD; }

QString formatoData(int largura, Tipo tipo)
{
    // The width is not consulted for DataAMD, since the Registro constructor admits that kind only
    // with width 8.
    if (tipo == Tipo::DataAMD)
        return QStringLiteral("yyyyMMdd");
    return largura == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy");
}

// the text of `valor` in the field, of exactly its width
QString preencher(const Campo &campo, const QString &valor)
{
    const QString nome = nomeDe(campo);
    // Checked for every kind before any padding: a break inside a value would split one record
    // into two lines of the file.
    for (QChar c : valor)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            throw CampoInvalido(QStringLiteral("O campo %1 não pode conter quebra de linha").arg(nome));
    // Once past the width check, left() shortens only a text whose field has `cortar`. "ABC" in a
    // field of 5 becomes "ABC" and two blanks.
    if (campo.tipo == Tipo::Alfa) {
        if (valor.size() > campo.largura && !campo.cortar)
            throw CampoInvalido(QStringLiteral("O valor \"%1\" não cabe no campo %2 (%3 posições)")
                                    .arg(valor, nome)
                                    .arg(campo.largura));
        return valor.left(campo.largura).leftJustified(campo.largura, QLatin1Char(' '));
    }
    if (valor.size() > campo.largura)
        throw CampoInvalido(QStringLiteral("O valor \"%1\" não cabe no campo %2 (%3 posições)")
                                .arg(valor, nome)
                                .arg(campo.largura));
    // An empty date is written as zeros, the same text TextoData gives for an invalid date.
    if (ehData(campo.tipo) && valor.isEmpty())
        return QString(campo.largura, QLatin1Char('0'));
    // An empty value passes this test and is then filled with zeros, so a Numerico or Valor field
    // set to "" is written as zero. "42" in a field of 5 becomes "00042".
    if (!soDigitos(valor))
        throw CampoInvalido(QStringLiteral("O campo %1 aceita apenas dígitos: \"%2\"").arg(nome, valor));
    return valor.rightJustified(campo.largura, QLatin1Char('0'));
}

} // namespace

// what() carries the message as UTF-8 for generic handlers, while motivo_ keeps the QString that
// Registro::escrever reuses when it adds the record's name.
CampoInvalido::CampoInvalido(const QString &motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}
ArquivoInvalido::ArquivoInvalido(const QString &motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}

QString Ler(const QString &linha, const Campo &campo)
{
    // Positions count from 1 and QString indexes from 0, hence the minus one below. A field that
    // starts inside the line but runs past its end comes back shorter than its width.
    if (campo.posicao < 1 || campo.posicao > linha.size())
        return {};
    return linha.mid(campo.posicao - 1, campo.largura);
}

QString LerTexto(const QString &linha, const Campo &campo)
{
    return Ler(linha, campo).trimmed();
}

bool Numerico(const QString &linha, const Campo &campo)
{
    const QString v = Ler(linha, campo);
    // The size test refuses a field cut short by the end of the line, even when the part present
    // is all digits.
    return v.size() == campo.largura && !v.isEmpty() && soDigitos(v);
}

void Escrever(QString &linha, const Campo &campo, const QString &valor)
{
    if (campo.posicao < 1 || campo.largura < 1)
        throw CampoInvalido(QStringLiteral("O campo %1 não tem posição válida").arg(nomeDe(campo)));
    // The value is formatted before the line is touched, so a refused value leaves `linha` as it
    // was.
    const QString texto = preencher(campo, valor);
    // `fim` is the length the line needs to hold the field: position 5 with width 3 gives 7, so a
    // line of 2 characters first grows to 7 and then has indexes 4 to 6 replaced.
    const int fim = campo.posicao - 1 + campo.largura;
    if (linha.size() < fim)
        linha = linha.leftJustified(fim, QLatin1Char(' '));
    linha.replace(campo.posicao - 1, campo.largura, texto);
}

QString TextoData(const QDate &data, int largura, Tipo tipo)
{
    if (!data.isValid())
        return QString(largura, QLatin1Char('0'));
    return data.toString(formatoData(largura, tipo));
}

QDate DataDoTexto(const QString &texto, const Campo &campo)
{
    // Must come before the parsing, because "00000000" consists of digits and would otherwise be
    // reported as a bad date.
    if (soZerosOuBrancos(texto))
        return {};
    QDate d;
    // The full width is required, so a date that lost a leading zero is refused instead of being
    // read with shifted parts.
    if (soDigitos(texto) && texto.size() == campo.largura) {
        d = QDate::fromString(texto, formatoData(campo.largura, campo.tipo));
        // two-digit years are of this century
        if (d.isValid() && campo.largura == 6 && campo.tipo == Tipo::Data && d.year() < 2000)
            d = d.addYears(100);
    }
    if (!d.isValid())
        throw CampoInvalido(QStringLiteral("O campo %1 não contém uma data válida: \"%2\"").arg(nomeDe(campo), texto));
    return d;
}

// ---- Linha -----------------------------------------------------------------

Linha::Linha(const Registro *r)
    : registro_(r), valores_(r->campos().size()), definidos_(r->campos().size(), false),
      comoEsta_(r->campos().size(), false)
{
}

int Linha::indice(const char *campo) const { return registro_->indice(campo); }

Linha &Linha::set(const char *campo, const QString &valor)
{
    const int i = indice(campo);
    valores_[size_t(i)] = valor;
    definidos_[size_t(i)] = true;
    // Clearing the flag makes a plain set() after setComoEsta() return the field to normal
    // padding.
    comoEsta_[size_t(i)] = false;
    return *this;
}

Linha &Linha::setComoEsta(const char *campo, const QString &texto)
{
    set(campo, texto);
    // Has to follow set(), which clears this flag.
    comoEsta_[size_t(indice(campo))] = true;
    return *this;
}

Linha &Linha::set(const char *campo, long long valor)
{
    // A minus sign has no place in a field of digits, so it is refused here, with the number in
    // the message, before any text is stored.
    if (valor < 0)
        throw CampoInvalido(QStringLiteral("O campo %1 não aceita o número negativo %2")
                                .arg(QString::fromUtf8(campo))
                                .arg(valor));
    return set(campo, QString::number(valor));
}

Linha &Linha::set(const char *campo, const QDate &valor)
{
    const Campo &c = registro_->campos()[size_t(indice(campo))];
    // An invalid date is stored as an empty text but still counts as set, so it overrides the
    // table's fixed value and is written as zeros.
    return set(campo, valor.isValid() ? TextoData(valor, c.largura, c.tipo) : QString());
}

Linha &Linha::set(const char *campo, const Decimal &valor)
{
    const Campo &c = registro_->campos()[size_t(indice(campo))];
    if (valor.isNegative())
        throw CampoInvalido(
            QStringLiteral("O campo %1 não aceita o valor negativo %2").arg(nomeDe(c), valor.toString(QLatin1Char(','))));
    // The amount becomes a whole number of its smallest units: 12.5 with 2 decimal places gives
    // 1250, and the field's text is "1250" with no separator.
    const __int128 digitos = valor.scaledTo(c.decimais);
    QString texto;
    __int128 resto = digitos;
    // The digits come out last first, so each is prepended. Testing at the end of the loop makes
    // zero yield "0" instead of an empty text. The loop relies on the negative check above, as a
    // negative remainder would not map to a digit.
    do {
        texto.prepend(QChar(char16_t(u'0' + int(resto % 10))));
        resto /= 10;
    } while (resto > 0);
    return set(campo, texto);
}

// The padding is present only on a Linha that came from Registro::ler; a value given to set()
// comes back as it was given.
QString Linha::bruto(const char *campo) const { return valores_[size_t(indice(campo))]; }

QString Linha::texto(const char *campo) const { return bruto(campo).trimmed(); }

long long Linha::numero(const char *campo) const
{
    const QString v = bruto(campo);
    if (soBrancos(v))
        return 0;
    // Eighteen digits always fit a long long, whose maximum has nineteen, so the conversion below
    // cannot overflow.
    if (!soDigitos(v) || v.size() > 18)
        throw CampoInvalido(QStringLiteral("O campo %1 não contém um número: \"%2\"").arg(QString::fromUtf8(campo), v));
    return v.toLongLong();
}

QDate Linha::data(const char *campo) const
{
    const int i = indice(campo);
    return DataDoTexto(valores_[size_t(i)], registro_->campos()[size_t(i)]);
}

Decimal Linha::valor(const char *campo) const
{
    const int i = indice(campo);
    const Campo &c = registro_->campos()[size_t(i)];
    const QString v = valores_[size_t(i)];
    if (soBrancos(v))
        return Decimal();
    // Thirty-six digits stay within a signed 128-bit integer, which holds a little over 1.7e38, so
    // the accumulation below cannot overflow.
    if (!soDigitos(v) || v.size() > 36)
        throw CampoInvalido(QStringLiteral("O campo %1 não contém um valor: \"%2\"").arg(nomeDe(c), v));
    __int128 m = 0;
    for (QChar ch : v)
        m = m * 10 + (ch.unicode() - u'0');
    // Restores the implied places: "0001250" in a field with 2 decimals accumulates to 1250 and is
    // read as 12.50.
    return Decimal::fromScaled(m, c.decimais);
}

// ---- Registro --------------------------------------------------------------

Registro::Registro(const char *nome, int comprimento, std::vector<Campo> campos)
    : nome_(nome), comprimento_(comprimento), campos_(std::move(campos))
{
    // `proxima` is the position where the next field must start. Widths 3 and 5 need positions 1
    // and 4 and leave it at 9, which matches a record of length 8.
    int proxima = 1;
    for (size_t i = 0; i < campos_.size(); ++i) {
        const Campo &c = campos_[i];
        if (c.posicao != proxima || c.largura < 1)
            throw std::logic_error(std::string("record ") + nome + ": field " + c.nome + " does not start at " +
                                   std::to_string(proxima));
        if ((c.tipo == Tipo::Data && c.largura != 6 && c.largura != 8) || (c.tipo == Tipo::DataAMD && c.largura != 8) ||
            c.decimais < 0)
            throw std::logic_error(std::string("record ") + nome + ": field " + c.nome + " has no valid kind");
        // indice() returns the first match, so a second field of the same name could never be set
        // or read.
        for (size_t j = 0; j < i; ++j)
            if (std::strcmp(campos_[j].nome, c.nome) == 0)
                throw std::logic_error(std::string("record ") + nome + ": two fields named " + c.nome);
        proxima += c.largura;
    }
    if (proxima != comprimento_ + 1)
        throw std::logic_error(std::string("record ") + nome + ": fields end at " + std::to_string(proxima - 1) +
                               ", not at " + std::to_string(comprimento_));
}

int Registro::indice(const char *campo) const
{
    for (size_t i = 0; i < campos_.size(); ++i)
        if (std::strcmp(campos_[i].nome, campo) == 0)
            return int(i);
    throw std::logic_error(std::string("record ") + nome_ + " has no field " + campo);
}

QString Registro::escrever(const Linha &linha) const
{
    // Compared by address, not by content: a Linha keeps a pointer to the Registro that made it,
    // so that object must outlive the line and stay where it is. A copy of the Registro does not
    // accept the line.
    if (&linha.registro() != this)
        throw std::logic_error(std::string("a line of another record written as ") + nome_);
    QString r;
    r.reserve(comprimento_);
    for (size_t i = 0; i < campos_.size(); ++i) {
        const Campo &c = campos_[i];
        QString valor;
        // A value that was set wins over the fixed one. Both go through preencher, so a fixed ""
        // becomes blanks in a text field and zeros in the other kinds.
        if (linha.definidos_[i])
            valor = linha.valores_[i];
        else if (c.fixo)
            valor = QString::fromUtf8(c.fixo);
        else
            throw CampoInvalido(QStringLiteral("Registro %1: o campo %2 não foi preenchido")
                                    .arg(QString::fromUtf8(nome_), nomeDe(c)));
        try {
            if (linha.comoEsta_[i]) {
                // This text skips preencher, so its width and line breaks are checked here; a
                // wrong width would shift the fields after it.
                if (valor.size() != c.largura || valor.contains(QLatin1Char('\r')) || valor.contains(QLatin1Char('\n')))
                    throw CampoInvalido(QStringLiteral("O valor \"%1\" não tem as %2 posições do campo %3")
                                            .arg(valor)
                                            .arg(c.largura)
                                            .arg(nomeDe(c)));
                r += valor;
            } else {
                r += preencher(c, valor);
            }
        } catch (const CampoInvalido &e) {
            // The inner messages know only the field, so they are thrown again with the record's
            // name in front.
            throw CampoInvalido(QStringLiteral("Registro %1: %2").arg(QString::fromUtf8(nome_), e.motivo()));
        }
    }
    return r;
}

Linha Registro::ler(const QString &texto) const
{
    if (texto.size() != comprimento_)
        throw CampoInvalido(QStringLiteral("O registro %1 tem %2 posições em vez de %3")
                                .arg(QString::fromUtf8(nome_))
                                .arg(texto.size())
                                .arg(comprimento_));
    Linha l(this);
    for (size_t i = 0; i < campos_.size(); ++i) {
        // The constructor has proved that the fields cover the whole length, so after the check
        // above each slice has its full width.
        l.valores_[i] = texto.mid(campos_[i].posicao - 1, campos_[i].largura);
        // Marking every field as set means that writing this line again uses what was read, not
        // the table's fixed values.
        l.definidos_[i] = true;
    }
    return l;
}

// ---- files -----------------------------------------------------------------

bool Codificavel(const QString &texto, Codificacao codificacao)
{
    if (codificacao == Codificacao::Windows1252)
        return win1252::canEncode(texto);
    // Latin-1 is the first 256 code points of Unicode: "é" (U+00E9) passes, "€" (U+20AC) does not.
    // A character stored as a surrogate pair fails as well, both halves being above 0xFF.
    for (QChar c : texto)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

ArquivoSaida::ArquivoSaida(const QString &caminho, int comprimento, Codificacao codificacao)
    : caminho_(caminho), comprimento_(comprimento), codificacao_(codificacao),
      arquivo_(std::make_unique<QSaveFile>(caminho))
{
    if (!arquivo_->open(QIODevice::WriteOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                  .arg(QFileInfo(caminho).absoluteFilePath(), arquivo_->errorString()));
}

ArquivoSaida::~ArquivoSaida()
{
    // Still being open means that no commit took place, so the temporary file is dropped.
    if (arquivo_ && arquivo_->isOpen())
        arquivo_->cancelWriting();
}

void ArquivoSaida::gravar(const QString &linha)
{
    if (!arquivo_->isOpen())
        throw ArquivoInvalido(QStringLiteral("O arquivo %1 já foi fechado").arg(caminho_));
    // A `comprimento_` of 0 turns the check off, as delimited lines of varying length need.
    // Messages use linhas_ + 1 because the count covers only lines already written.
    if (comprimento_ > 0 && linha.size() != comprimento_)
        throw ArquivoInvalido(QStringLiteral("A linha %1 do arquivo %2 tem %3 posições em vez de %4")
                                  .arg(linhas_ + 1)
                                  .arg(caminho_)
                                  .arg(linha.size())
                                  .arg(comprimento_));
    // a character the code page lacks refuses the line: it would reach the
    // bank or the authority as "?"
    if (!Codificavel(linha, codificacao_))
        throw ArquivoInvalido(QStringLiteral("A linha %1 do arquivo %2 tem um caractere que o arquivo não aceita")
                                  .arg(linhas_ + 1)
                                  .arg(caminho_));
    QByteArray bytes = codificacao_ == Codificacao::Windows1252 ? win1252::encode(linha) : linha.toLatin1();
    bytes += "\r\n";
    if (arquivo_->write(bytes) != bytes.size())
        throw ArquivoInvalido(
            QStringLiteral("Falha ao gravar o arquivo %1: %2").arg(caminho_, arquivo_->errorString()));
    ++linhas_;
}

void ArquivoSaida::fechar()
{
    // commit() closes the device as well as renaming the file, so a later gravar() is refused as
    // closed and a second fechar() throws.
    if (!arquivo_->commit())
        throw ArquivoInvalido(
            QStringLiteral("Falha ao gravar o arquivo %1: %2").arg(caminho_, arquivo_->errorString()));
}

QStringList LerLinhasArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.exists())
        throw ArquivoInvalido(QStringLiteral("Arquivo não localizado: %1").arg(caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    QByteArray bytes = f.readAll();
    // Removed before the split; otherwise the mark would remain as an extra last line.
    while (bytes.endsWith('\x1a'))
        bytes.chop(1);
    QStringList linhas = win1252::decode(bytes).split(QLatin1Char('\n'));
    // "A\r\nB\r\n" splits into "A\r", "B\r" and "", and the last is dropped. Only one is removed,
    // so a blank line at the end of the file is kept, while an empty file gives an empty list.
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return linhas;
}

} // namespace RegistroFixo
