#include "banking/slipkit/slip_bank.h"

#include "banking/slipkit/banks/bank_rules.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_title.h"

#include <QHash>

namespace {

QHash<QString, FabricaRegraBanco> &registro()
{
    static QHash<QString, FabricaRegraBanco> classes = [] {
        QHash<QString, FabricaRegraBanco> c;
        for (const ClasseBanco &b : ClassesBancoDoKit())
            c.insert(QString::fromLatin1(b.nome), b.fabrica);
        return c;
    }();
    return classes;
}

QString &agenciaBancoAmazonia()
{
    static QString agencia;
    return agencia;
}

QString codigoFormatado(const QString &codigoBanco)
{
    return FormatarCampo(codigoBanco, 3, false, QLatin1Char('0'));
}

QString codigoDoTitulo(const TgbTitulo &titulo)
{
    return titulo.Cedente.ContaBancaria.Banco.Codigo();
}

// The rule object of the bank, or the operation's first message.
RegraBanco regraOuFalha(const QString &codigoBanco, const char *semClasse)
{
    std::optional<RegraBanco> regra = CriarRegraBanco(NomeClasseBanco(codigoBanco));
    if (!regra)
        throw ErroBoleto(QString::fromUtf8(semClasse).arg(codigoFormatado(codigoBanco)));
    return std::move(*regra);
}

} // namespace

[[gnu::cold]] void RegistrarClasseBanco(const QString &nomeClasse, FabricaRegraBanco fabrica)
{
    registro().insert(nomeClasse, fabrica);
}

std::optional<RegraBanco> CriarRegraBanco(const QString &nomeClasse)
{
    const auto &classes = registro();
    const auto it = classes.constFind(nomeClasse);
    if (it == classes.constEnd() || !it.value())
        return std::nullopt;
    return it.value()();
}

QString NomeClasseBanco(const QString &codigoBanco)
{
    return QStringLiteral("TgbBanco") + codigoFormatado(codigoBanco);
}

void DefinirAgenciaBancoAmazonia(const QString &agencia)
{
    agenciaBancoAmazonia() = agencia.trimmed();
}

QString AgenciaBancoAmazonia()
{
    return agenciaBancoAmazonia();
}

void TgbBanco::setCodigo(const QString &valor)
{
    const QString codigo = codigoFormatado(valor);
    codigo_ = codigo == QLatin1String("000") ? QString() : codigo;
}

QString TgbBanco::Digito() const
{
    if (codigo_.isEmpty())
        return QString();
    return Modulo11(codigo_, 9, false);
}

QString TgbBanco::Nome() const
{
    return NomeBancoBoleto(codigo_);
}

QString NomeBancoBoleto(const QString &codigoBanco)
{
    const RegraBanco regra = regraOuFalha(codigoBanco, "O banco %1 não está disponível");
    if (!regra.GetNomeBanco)
        throw ErroBoleto(QStringLiteral("O nome do banco %1 não está disponível").arg(codigoFormatado(codigoBanco)));
    return regra.GetNomeBanco();
}

QString DigitoNossoNumeroBoleto(const TgbTitulo &titulo)
{
    const QString codigo = codigoDoTitulo(titulo);
    const RegraBanco regra = regraOuFalha(codigo, "Os boletos para o banco %1 não estão disponíveis");
    if (!regra.CalcularDigitoNossoNumero)
        throw ErroBoleto(QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível")
                             .arg(codigoFormatado(codigo)));
    return regra.CalcularDigitoNossoNumero(titulo);
}

QString CampoLivreBoleto(const TgbTitulo &titulo)
{
    const QString codigo = codigoDoTitulo(titulo);
    const RegraBanco regra = regraOuFalha(codigo, "Os boletos para o banco %1 não estão disponíveis");
    if (!regra.GetCampoLivreCodigoBarra)
        throw ErroBoleto(QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível")
                             .arg(codigoFormatado(codigo)));
    return regra.GetCampoLivreCodigoBarra(titulo);
}

bool FormatarBoletoBanco(const TgbTitulo &titulo, TextosBoleto &textos)
{
    std::optional<RegraBanco> regra = CriarRegraBanco(NomeClasseBanco(codigoDoTitulo(titulo)));
    if (!regra || !regra->FormatarBoleto)
        return false;
    regra->FormatarBoleto(titulo, textos);
    return true;
}
