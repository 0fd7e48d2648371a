#include "fixed_record.h"

namespace RegistroFixo {

CampoInvalido::CampoInvalido(const QString &motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}

QString Ler(const QString &linha, const Campo &campo)
{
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
    if (v.size() != campo.largura || v.isEmpty())
        return false;
    for (QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void Escrever(QString &linha, const Campo &campo, const QString &valor)
{
    const QString nome = QString::fromLatin1(campo.nome);
    if (campo.posicao < 1 || campo.largura < 1)
        throw CampoInvalido(QStringLiteral("O campo %1 não tem posição válida").arg(nome));
    if (valor.size() > campo.largura)
        throw CampoInvalido(QStringLiteral("O valor \"%1\" não cabe no campo %2 (%3 posições)")
                                .arg(valor, nome)
                                .arg(campo.largura));
    QString texto;
    if (campo.tipo == Tipo::Numerico) {
        for (QChar c : valor)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw CampoInvalido(QStringLiteral("O campo %1 aceita apenas dígitos: \"%2\"").arg(nome, valor));
        texto = valor.rightJustified(campo.largura, QLatin1Char('0'));
    } else {
        texto = valor.leftJustified(campo.largura, QLatin1Char(' '));
    }
    const int fim = campo.posicao - 1 + campo.largura;
    if (linha.size() < fim)
        linha = linha.leftJustified(fim, QLatin1Char(' '));
    linha.replace(campo.posicao - 1, campo.largura, texto);
}

} // namespace RegistroFixo
