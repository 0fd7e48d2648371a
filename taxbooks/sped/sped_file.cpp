/*
 * Writes a bookkeeping file line by line and keeps the block counters in step with it, and picks
 * the table of a register for a layout version. A record's values pass through gravar, which
 * formats them, to linha, which writes and then counts. abrir has to come first, and every data
 * block must be closed before escreverBloco9 and terminar, because the 9999 total adds closed
 * blocks only.
 */
#include "taxbooks/sped/sped_file.h"

using RegistroFixo::ArquivoInvalido;
using RegistroFixo::CampoInvalido;

#include <algorithm>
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

int VersaoDoPeriodo(const std::vector<VersaoLeiaute> &versoes, const QDate &inicio)
{
    int versao = versoes.empty() ? 0 : versoes.front().versao;
    // No early exit: the last match wins. With version 1 from January and 2 from July, a period
    // starting in March gets 1.
    for (const VersaoLeiaute &v : versoes)
        if (v.desde <= inicio)
            versao = v.versao;
    return versao;
}

const RegistroDelimitado::Registro &TabelasPorVersao::tabela(const char *codigo, int versao,
                                                             const char *arquivo) const
{
    const RegistroDelimitado::Registro &base = TabelaDoRegistro(registros, codigo, arquivo);
    if (versao <= 0)
        return base;
    std::vector<const char *> fora;
    // A field introduced in version 5 is left out for version 4 and kept for 5.
    for (const CampoDesde &c : camposDesde)
        if (std::strcmp(c.registro, codigo) == 0 && c.desde > versao)
            fora.push_back(c.campo);
    if (fora.empty())
        return base;
    // The lock covers both the lookup and the insertion, so two threads cannot build the same
    // shape twice. The returned references stay valid because a deque does not move its elements
    // on emplace_back.
    const std::lock_guard<std::mutex> trava(mutex_);
    const auto chave = std::make_pair(std::string(codigo), versao);
    if (const auto it = porVersao_.find(chave); it != porVersao_.end())
        return *it->second;
    std::vector<RegistroDelimitado::Campo> campos;
    for (const RegistroDelimitado::Campo &c : base.campos())
        if (std::none_of(fora.begin(), fora.end(), [&c](const char *f) { return std::strcmp(f, c.nome) == 0; }))
            campos.push_back(c);
    const RegistroDelimitado::Registro &forma = formas_.emplace_back(base, std::move(campos));
    porVersao_.emplace(chave, &forma);
    return forma;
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
    // The old writer goes first, so a failed opening leaves no file open and the counters at zero.
    arquivo_.reset();
    blocos_.zerar();
    arquivo_ = std::make_unique<RegistroFixo::ArquivoSaida>(caminho, 0, RegistroFixo::Codificacao::Latin1);
}

void Arquivo::linha(const QString &codigo, const QString &texto)
{
    // Counted only after the write, so a line that failed to be written is in no total.
    saida().gravar(texto);
    blocos_.contar(codigo);
}

void Arquivo::gravar(const RegistroDelimitado::Registro &registro, const RegistroDelimitado::Linha &valores)
{
    QString texto;
    try {
        texto = registro.escrever(valores, RegistroFixo::Codificacao::Latin1);
    } catch (const CampoInvalido &e) {
        // The refused line was not written, hence linhas() + 1 for its number.
        throw CampoInvalido(QStringLiteral("Linha %1 do arquivo: %2").arg(saida().linhas() + 1).arg(e.motivo()));
    }
    linha(QLatin1String(registro.codigo()), texto);
}

void Arquivo::abrirBloco(const char *codigo, const QString &indicador)
{
    const QLatin1String c(codigo);
    // The indicator goes into the line unformatted, so a delimiter or line break in it would split
    // the field or the line.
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
    // Written directly, not through linha: blocos_.fecharBloco has already counted the closer, and
    // linha would count it twice.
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
    // These lines are already counted too.
    for (const QString &l : blocos_.linhas9900e9990())
        s.gravar(l);
}

void Arquivo::terminar()
{
    RegistroFixo::ArquivoSaida &s = saida();
    // The counters are left alone, so the totals can still be read after the file is closed.
    s.gravar(blocos_.linha9999());
    s.fechar();
    arquivo_.reset();
}

} // namespace Sped
