#include "taxbooks/sped/sped_file.h"

using RegistroFixo::ArquivoInvalido;
using RegistroFixo::CampoInvalido;

#include <cstring>
#include <stdexcept>

namespace Sped {

const RegistroDelimitado::Registro &TabelaDoRegistro(const std::deque<RegistroDelimitado::Registro> &tabelas,
                                                     const char *codigo, const char *arquivo)
{
    for (const RegistroDelimitado::Registro &r : tabelas)
        if (std::strcmp(r.codigo(), codigo) == 0)
            return r;
    throw std::logic_error(std::string("registro desconhecido no arquivo ") + arquivo + ": " + codigo);
}

Arquivo::Arquivo(const Familia &familia, QString nome) : nome_(std::move(nome)), blocos_(familia) {}

Arquivo::~Arquivo() = default;

RegistroFixo::ArquivoSaida &Arquivo::saida()
{
    if (!arquivo_)
        throw ArquivoInvalido(QStringLiteral("O arquivo do %1 não está aberto").arg(nome_));
    return *arquivo_;
}

void Arquivo::abrir(const QString &caminho)
{
    arquivo_.reset();
    blocos_.zerar();
    arquivo_ = std::make_unique<RegistroFixo::ArquivoSaida>(caminho, 0, RegistroFixo::Codificacao::Latin1);
}

void Arquivo::linha(const QString &codigo, const QString &texto)
{
    saida().gravar(texto);
    blocos_.contar(codigo);
}

void Arquivo::gravar(const RegistroDelimitado::Registro &registro, const RegistroDelimitado::Linha &valores)
{
    QString texto;
    try {
        texto = registro.escrever(valores, RegistroFixo::Codificacao::Latin1);
    } catch (const CampoInvalido &e) {
        throw CampoInvalido(QStringLiteral("Linha %1 do arquivo: %2").arg(saida().linhas() + 1).arg(e.motivo()));
    }
    linha(QLatin1String(registro.codigo()), texto);
}

void Arquivo::abrirBloco(const char *codigo, const QString &indicador)
{
    const QLatin1String c(codigo);
    if (indicador.contains(QLatin1Char('|')) || indicador.contains(QLatin1Char('\r')) ||
        indicador.contains(QLatin1Char('\n')))
        throw CampoInvalido(QStringLiteral("Registro %1: indicador inválido \"%2\"").arg(c, indicador));
    linha(c, QLatin1Char('|') + c + QLatin1Char('|') + indicador + QLatin1Char('|'));
}

void Arquivo::fecharBloco(const char *fechamento)
{
    RegistroFixo::ArquivoSaida &s = saida();
    const QLatin1String c(fechamento);
    const int total = blocos_.fecharBloco(c);
    s.gravar(QLatin1Char('|') + c + QLatin1Char('|') + QString::number(total) + QLatin1Char('|'));
}

void Arquivo::registro9900(const QString &codigo, int contagem)
{
    linha(QStringLiteral("9900"),
          QStringLiteral("|9900|") + codigo + QLatin1Char('|') + QString::number(contagem) + QLatin1Char('|'));
}

void Arquivo::escreverBloco9()
{
    if (blocos_.contador(QStringLiteral("9001")) == 0)
        abrirBloco("9001", QStringLiteral("0"));
    RegistroFixo::ArquivoSaida &s = saida();
    for (const QString &l : blocos_.linhas9900e9990())
        s.gravar(l);
}

void Arquivo::terminar()
{
    RegistroFixo::ArquivoSaida &s = saida();
    s.gravar(blocos_.linha9999());
    s.fechar();
    arquivo_.reset();
}

} // namespace Sped
