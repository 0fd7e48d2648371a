// Shared by the bank rule classes: the field shortcuts they build their texts
// with, the species tables of the printed slip, and the list of the kit's
// classes. Each rule class is a class of static operations named after the
// kit's operations; RegraDaClasse takes the operations a class offers.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_bank.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_title.h"

#include <span>

namespace regras {

// right-aligned with "0" fill (the form of most digit fields)
inline QString N(const QString &texto, int largura)
{
    return FormatarCampo(texto, largura, false, QLatin1Char('0'));
}
// right-aligned with blank fill
inline QString NB(const QString &texto, int largura)
{
    return FormatarCampo(texto, largura, false, QLatin1Char(' '));
}
// left-aligned with blank fill
inline QString L(const QString &texto, int largura)
{
    return FormatarCampo(texto, largura, true, QLatin1Char(' '));
}
// left-aligned with "0" fill
inline QString L0(const QString &texto, int largura)
{
    return FormatarCampo(texto, largura, true, QLatin1Char('0'));
}

inline const TgbContaBancaria &conta(const TgbTitulo &t)
{
    return t.Cedente.ContaBancaria;
}

// "X" for the remainder 10, else the remainder
inline QString restoOuX(const QString &resto)
{
    return resto == QLatin1String("10") ? QStringLiteral("X") : resto;
}

struct Especie
{
    TEspecieDocumento membro;
    const char *texto;
};

// the species text of the title's EspecieDocumento; empty when not listed
QString especieDaTabela(const TgbTitulo &t, std::span<const Especie> tabela);

// the species tables of the printed slip
extern const std::span<const Especie> especiesTabelaA; // banks 104 and 756
extern const std::span<const Especie> especiesTabelaB; // bank 151
extern const std::span<const Especie> especiesTabelaC; // bank 244
extern const std::span<const Especie> especiesTabelaD; // bank 347

} // namespace regras

template <class Classe>
RegraBanco RegraDaClasse()
{
    RegraBanco r;
    if constexpr (requires { Classe::GetNomeBanco(); })
        r.GetNomeBanco = &Classe::GetNomeBanco;
    if constexpr (requires(const TgbTitulo &t) { Classe::CalcularDigitoNossoNumero(t); })
        r.CalcularDigitoNossoNumero = &Classe::CalcularDigitoNossoNumero;
    if constexpr (requires(const TgbTitulo &t) { Classe::GetCampoLivreCodigoBarra(t); })
        r.GetCampoLivreCodigoBarra = &Classe::GetCampoLivreCodigoBarra;
    if constexpr (requires(const TgbTitulo &t, TextosBoleto &x) { Classe::FormatarBoleto(t, x); })
        r.FormatarBoleto = &Classe::FormatarBoleto;
    if constexpr (requires(TgbCobranca &c, QStringList &l) { Classe::GerarRemessa(c, l); })
        r.GerarRemessa = &Classe::GerarRemessa;
    if constexpr (requires(TgbCobranca &c, const QStringList &l) { Classe::LerRetorno(c, l); })
        r.LerRetorno = &Classe::LerRetorno;
    if constexpr (requires(const QString &s) { Classe::VerificaOcorrenciaOriginal(s); })
        r.VerificaOcorrenciaOriginal = &Classe::VerificaOcorrenciaOriginal;
    if constexpr (requires(const QString &s) { Classe::VeriOcorrencia(s); })
        r.VerificaOcorrenciaOriginal = &Classe::VeriOcorrencia;
    if constexpr (requires(const QString &s) { Classe::VerificaMotivoRejeicaoComando(s); })
        r.VerificaMotivoRejeicaoComando = &Classe::VerificaMotivoRejeicaoComando;
    if constexpr (requires(const QString &s) { Classe::VeriRejeicao(s); })
        r.VerificaMotivoRejeicaoComando = &Classe::VeriRejeicao;
    return r;
}

struct ClasseBanco
{
    const char *nome;
    FabricaRegraBanco fabrica;
};

// the 24 bank rule classes of the kit
std::span<const ClasseBanco> ClassesBancoDoKit();

// one factory per bank rule class, in its bank's file
RegraBanco RegraTgbBanco001();
RegraBanco RegraTgbBanco003();
RegraBanco RegraTgbBanco021();
RegraBanco RegraTgbBanco033();
RegraBanco RegraTgbBanco038();
RegraBanco RegraTgbBanco097();
RegraBanco RegraTgbBanco104();
RegraBanco RegraTgbBanco151();
RegraBanco RegraTgbBanco237();
RegraBanco RegraTgbBanco244();
RegraBanco RegraTgbBanco275();
RegraBanco RegraTgbBanco291();
RegraBanco RegraTgbBanco320();
RegraBanco RegraTgbBanco341();
RegraBanco RegraTgbBanco347();
RegraBanco RegraTgbBanco353();
RegraBanco RegraTgbBanco389();
RegraBanco RegraTgbBanco394();
RegraBanco RegraTgbBanco399();
RegraBanco RegraTgbBanco409();
RegraBanco RegraTgbBanco422();
RegraBanco RegraTgbBanco479();
RegraBanco RegraTgbBanco745();
RegraBanco RegraTgbBanco756();
#pragma GCC visibility pop
