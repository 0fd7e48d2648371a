// The bank of an account and the bank rule classes of the slip kit.
//
// Everything that differs from bank to bank lives in one rule class per bank
// code, registered under the name "TgbBanco" + the three-digit code. The kit
// never names a bank: it forms the class name from the title's bank code,
// asks the registry for a rule object and calls the operation by its name. A
// rule class may lack an operation; the caller then gets the operation's own
// message.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TgbTitulo;
class TgbCobranca;

// The four bank-dependent boxes of the printed slip.
struct TextosBoleto
{
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
};

// The operations of one bank rule class, under their names. An empty entry is
// an operation the class does not offer. The object lives for one call.
struct RegraBanco
{
    std::function<QString()> GetNomeBanco;
    std::function<QString(const TgbTitulo &)> CalcularDigitoNossoNumero;
    std::function<QString(const TgbTitulo &)> GetCampoLivreCodigoBarra;
    std::function<void(const TgbTitulo &, TextosBoleto &)> FormatarBoleto;
    // the bank files (bankfiles/kit_files.h)
    std::function<bool(TgbCobranca &, QStringList &)> GerarRemessa;
    std::function<bool(TgbCobranca &, const QStringList &)> LerRetorno;
    std::function<QString(const QString &)> VerificaOcorrenciaOriginal;
    std::function<QString(const QString &)> VerificaMotivoRejeicaoComando;
};

using FabricaRegraBanco = RegraBanco (*)();

// Registry of the bank rule classes by class name. The 24 banks of the kit
// are in it from the first use; a further class is registered at program
// start, before any slip is made (a name registered again is replaced).
void RegistrarClasseBanco(const QString &nomeClasse, FabricaRegraBanco fabrica);
// A new rule object of that class, or nothing when no class has that name.
std::optional<RegraBanco> CriarRegraBanco(const QString &nomeClasse);
// "TgbBanco" + the code formatted to three digits; the empty code gives "000".
QString NomeClasseBanco(const QString &codigoBanco);

// Banco da Amazônia puts in its free field the agency of the installation's
// account at that bank, the same for every title. Until one is set the
// beneficiary account's agency is used.
void DefinirAgenciaBancoAmazonia(const QString &agencia);
QString AgenciaBancoAmazonia();

// The bank of an account.
class TgbBanco
{
public:
    // three digits, or empty
    const QString &Codigo() const { return codigo_; }
    // right-aligned to three characters with "0" (upper case, blanks trimmed,
    // the last three kept); "000" stores the empty code
    void setCodigo(const QString &valor);
    // the bank code's check digit (modulus 11, weights up to 9); empty for
    // the empty code
    QString Digito() const;
    // the bank's name from its rule class; throws ErroBoleto when the bank or
    // its name is not available
    QString Nome() const;

    void Copiar(const TgbBanco &outro) { setCodigo(outro.Codigo()); }

private:
    QString codigo_;
};

// The kit's calls into the rule class of the title's bank (the beneficiary
// account's bank code). Each throws the operation's message when the class
// or the operation is missing; a failure of the rule itself passes unchanged.
QString NomeBancoBoleto(const QString &codigoBanco);
QString DigitoNossoNumeroBoleto(const TgbTitulo &titulo);
QString CampoLivreBoleto(const TgbTitulo &titulo);
// Replaces the four texts when the class exists and offers the operation;
// answers whether it did. Never fails for a missing class.
bool FormatarBoletoBanco(const TgbTitulo &titulo, TextosBoleto &textos);
#pragma GCC visibility pop
