#include "banking/slipkit/banks/bank_rules.h"

#include <array>

namespace regras {

QString especieDaTabela(const TgbTitulo &t, std::span<const Especie> tabela)
{
    for (const Especie &e : tabela)
        if (e.membro == t.EspecieDocumento)
            return QString::fromLatin1(e.texto);
    return QString();
}

namespace {

constexpr std::array<Especie, 22> tabelaA = {{
    {edApoliceSeguro, "AP"},
    {edCheque, "CH"},
    {edDuplicataMercantil, "DM"},
    {edDuplicataMercantialIndicacao, "DMI"},
    {edDuplicataRural, "DR"},
    {edDuplicataServico, "DS"},
    {edDuplicataServicoIndicacao, "DSI"},
    {edFatura, "FAT"},
    {edLetraCambio, "LC"},
    {edMensalidadeEscolar, "ME"},
    {edNotaCreditoComercial, "NCC"},
    {edNotaCreditoExportacao, "NCE"},
    {edNotaCreditoIndustrial, "NCI"},
    {edNotaCreditoRural, "NCR"},
    {edNotaDebito, "ND"},
    {edNotaPromissoria, "NP"},
    {edNotaPromissoriaRural, "NPR"},
    {edNotaSeguro, "NS"},
    {edParcelaConsorcio, "PC"},
    {edRecibo, "RC"},
    {edTriplicataMercantil, "TM"},
    {edTriplicataServico, "TS"},
}};

constexpr std::array<Especie, 15> tabelaB = {{
    {edAluguel, "AL"},
    {edApoliceSeguro, "AP"},
    {edContribuicaoConfederativa, "CC"},
    {edDuplicataMercantil, "DM"},
    {edDuplicataRural, "DR"},
    {edDuplicataServico, "DS"},
    {edFatura, "FT"},
    {edLetraCambio, "LC"},
    {edNotaDebito, "ND"},
    {edNotaPromissoria, "NP"},
    {edNotaPromissoriaRural, "NPR"},
    {edNotaSeguro, "NS"},
    {edRecibo, "RC"},
    {edTriplicataMercantil, "TM"},
    {edTriplicataServico, "TS"},
}};

constexpr std::array<Especie, 9> tabelaC = {{
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edDuplicataRural, "01"},
    {edDuplicataServico, "01"},
    {edDuplicataServicoIndicacao, "01"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edRecibo, "05"},
}};

constexpr std::array<Especie, 6> tabelaD = {{
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edNotaSeguro, "03"},
    {edRecibo, "05"},
}};

} // namespace

const std::span<const Especie> especiesTabelaA(tabelaA);
const std::span<const Especie> especiesTabelaB(tabelaB);
const std::span<const Especie> especiesTabelaC(tabelaC);
const std::span<const Especie> especiesTabelaD(tabelaD);

} // namespace regras

std::span<const ClasseBanco> ClassesBancoDoKit()
{
    static constexpr std::array<ClasseBanco, 24> classes = {{
        {"TgbBanco001", &RegraTgbBanco001},
        {"TgbBanco003", &RegraTgbBanco003},
        {"TgbBanco021", &RegraTgbBanco021},
        {"TgbBanco033", &RegraTgbBanco033},
        {"TgbBanco038", &RegraTgbBanco038},
        {"TgbBanco097", &RegraTgbBanco097},
        {"TgbBanco104", &RegraTgbBanco104},
        {"TgbBanco151", &RegraTgbBanco151},
        {"TgbBanco237", &RegraTgbBanco237},
        {"TgbBanco244", &RegraTgbBanco244},
        {"TgbBanco275", &RegraTgbBanco275},
        {"TgbBanco291", &RegraTgbBanco291},
        {"TgbBanco320", &RegraTgbBanco320},
        {"TgbBanco341", &RegraTgbBanco341},
        {"TgbBanco347", &RegraTgbBanco347},
        {"TgbBanco353", &RegraTgbBanco353},
        {"TgbBanco389", &RegraTgbBanco389},
        {"TgbBanco394", &RegraTgbBanco394},
        {"TgbBanco399", &RegraTgbBanco399},
        {"TgbBanco409", &RegraTgbBanco409},
        {"TgbBanco422", &RegraTgbBanco422},
        {"TgbBanco479", &RegraTgbBanco479},
        {"TgbBanco745", &RegraTgbBanco745},
        {"TgbBanco756", &RegraTgbBanco756},
    }};
    return classes;
}
