#include "export_fields.h"

#include "core/config/deployment.h"
#include "core/report/format_float.h"
#include "core/utils/date_routines.h"

#include <QDir>

#include <vector>

namespace ExportacaoContador {

RegistroFixo::Registro Tabela(const char *nome, std::initializer_list<Def> campos)
{
    std::vector<RegistroFixo::Campo> c;
    c.reserve(campos.size());
    int posicao = 1;
    for (const Def &d : campos) {
        RegistroFixo::Campo campo{d.nome, posicao, d.largura};
        campo.fixo = d.fixo;
        campo.cortar = d.cortar;
        c.push_back(campo);
        posicao += d.largura;
    }
    return RegistroFixo::Registro(nome, posicao - 1, std::move(c));
}

QString Ajustar(const QString &valor, int largura, Lado lado, QChar enchimento)
{
    if (valor.size() >= largura)
        return valor.left(largura);
    const QString fill(largura - valor.size(), enchimento);
    return lado == Lado::Esquerda ? valor + fill : fill + valor;
}

QString Aspas(const QString &valor, int largura, Lado lado)
{
    QString v = valor;
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + Ajustar(v, largura, lado) + QLatin1Char('"');
}

QString Digitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

std::optional<Periodo> PeriodoDaCompetencia(const QString &mes, const QString &ano)
{
    bool okMes = false, okAno = false;
    const int m = mes.trimmed().toInt(&okMes);
    const QString a = ano.trimmed();
    const int y = a.toInt(&okAno);
    if (!okMes || !okAno || m < 1 || m > 12 || a.size() > 4 || y < 1)
        return std::nullopt;
    return Periodo{QDate(y, m, 1), QDate(y, m, DiasNoMes(m, y))};
}

std::optional<Periodo> PeriodoDasDatas(const QString &inicio, const QString &fim)
{
    const QDate i = QDate::fromString(inicio.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate f = QDate::fromString(fim.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!i.isValid() || !f.isValid() || i > f)
        return std::nullopt;
    return Periodo{i, f};
}

namespace {

QString criar(const QString &pasta)
{
    if (!QDir().mkpath(pasta))
        throw RegistroFixo::ArquivoInvalido(
            QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(QDir::toNativeSeparators(pasta)));
    return pasta;
}

} // namespace

QString PastaExportacao(const QString &caminhoWindows)
{
    return criar(Deployment::current().mapDriveC(caminhoWindows));
}

QString PastaDigitada(const QString &digitada)
{
    return criar(Deployment::current().mapTypedPath(digitada.trimmed()));
}

QString Mascara(const QString &mascara, const Decimal &v) { return FormatFloat(mascara, v, QLatin1Char('.'), QLatin1Char(',')); }

QString DigitosDe(const QString &mascara, const Decimal &v) { return Digitos(Mascara(mascara, v)); }

QString CodigoDoArquivo(const QString &codigo) { return Digitos(codigo); }

} // namespace ExportacaoContador
