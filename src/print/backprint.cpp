#include "print/backprint.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace BackPrint {

namespace {

// A reading the spooler must not print on: a fault, off line, or out of paper.
bool Stato_In_Errore(uint8_t s)
{
    return (s & lpt::kNoErrorLine) == 0 || (s & lpt::kSelected) == 0 || (s & lpt::kPaperEnd) != 0;
}

}  // namespace

Spooler::~Spooler()
{
    Chiudi_File();
}

ssize_t Spooler::Leggi(int fd, std::span<uint8_t> into)
{
    return ::read(fd, into.data(), into.size());
}

void Spooler::StartBackPrinting(std::string_view file, uint16_t port)
{
    {
        const std::lock_guard lock(mutex_);
        nome_ = file;
        numero_porta_ = port;
        Avvia_Lavoro();
    }
    if (Sveglia) Sveglia();
}

void Spooler::StopBackPrinting()
{
    const std::lock_guard lock(mutex_);
    phase_ = kFermo;
    status_ = BPE_PRINT_FINISHED;
    Chiudi_File();
    Lascia_Porta();
}

void Spooler::ResumePrinting()
{
    {
        const std::lock_guard lock(mutex_);
        if (status_ != BPE_PRINT_ERROR) return;
        if (da_capo_)
            Avvia_Lavoro();
        else
            status_ = BPE_RUNNING;
    }
    if (Sveglia) Sveglia();
}

rtl::Real Spooler::GetBackPerc() const
{
    const uint64_t totale = totale_;
    if (totale == 0) return 100;
    return 100 - rtl::Real(pendenti_) / rtl::Real(totale) * 100;
}

void Spooler::Tick()
{
    const std::lock_guard lock(mutex_);
    if (status_ != BPE_RUNNING || phase_ == kFermo) return;
    if (phase_ == kConsegna) {
        Consegna();
        return;
    }
    if (phase_ == kInvio) {
        if (!Invia() || indice_ < lunghezza_) return;
        if (rimanenti_ == 0) {
            Consegna();
            return;
        }
        phase_ = kRilettura;
    }
    // A used-up buffer is refilled in the same tick: reading the file is always safe here.
    if (phase_ == kRilettura && Rileggi()) phase_ = kInvio;
}

void Spooler::Avvia_Lavoro()
{
    phase_ = kFermo;
    Chiudi_File();
    Lascia_Porta();
    da_capo_ = false;
    lunghezza_ = indice_ = 0;
    rimanenti_ = 0;
    totale_ = 0;
    pendenti_ = 0;
    // The port is taken and checked before the job is armed.
    const bool porta = Prendi_Porta();
    if (!Arma()) {
        Lascia_Porta();
        return;
    }
    status_ = porta ? BPE_RUNNING : BPE_PRINT_ERROR;
}

bool Spooler::Arma()
{
    int fd = -1;
    // Without waiting: a FIFO in the file's place would hold the open until someone wrote to it.
    if (nome_.find('\0') == std::string::npos) {
        do fd = ::open(nome_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        status_ = BPE_READING;
        return false;
    }
    file_ = fd;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        status_ = BPE_READING;
        return false;
    }
    rimanenti_ = uint64_t(size);
    totale_ = uint64_t(size);
    if (!Rileggi()) return false;
    phase_ = kInvio;
    return true;
}

bool Spooler::Prendi_Porta()
{
    porta_ = lpt::open_spool_port(numero_porta_);
    if (porta_.registers) return true;
    if (!porta_.bytes) return false;
    // A port that is not ready yet (a FIFO nobody reads) is there; a missing device is not.
    if (porta_.bytes->open().status != 0) {
        porta_ = {};
        return false;
    }
    return true;
}

bool Spooler::Invia()
{
    if (!porta_.registers && !porta_.bytes && !Prendi_Porta()) {
        status_ = BPE_PRINT_ERROR;
        return false;
    }
    if (porta_.registers) return Invia_Registri(*porta_.registers);
    return Invia_Byte(*porta_.bytes);
}

bool Spooler::Invia_Registri(lpt::Registers& r)
{
    for (int n = 0; n < kByteAlTick && indice_ < lunghezza_; ++n) {
        r.write_data(buffer_[indice_]);
        bool pronta = false;
        for (int k = 0; k < kLettureStato && !pronta; ++k) {
            const uint8_t s = r.read_status();
            if (Stato_In_Errore(s)) {
                Errore_Porta();
                return false;
            }
            pronta = (s & lpt::kNotBusy) != 0;
        }
        // Still busy: the same byte is written again at the next tick.
        if (!pronta) return false;
        r.write_control(lpt::kStrobeOn);
        r.write_control(lpt::kStrobeOff);
        // A fault seen after the strobe keeps the byte current: it is sent again on resuming.
        if (Stato_In_Errore(r.read_status())) {
            Errore_Porta();
            return false;
        }
        ++indice_;
        Conta_Pendenti();
    }
    return true;
}

bool Spooler::Invia_Byte(lpt::Port& p)
{
    const std::size_t n = std::min<std::size_t>(kByteAlTick, lunghezza_ - indice_);
    if (n == 0) return true;
    const lpt::Attempt a = p.try_write(std::span<const uint8_t>(buffer_.data() + indice_, n));
    indice_ += std::min(a.taken, n);
    Conta_Pendenti();
    if (a.status != 0) {
        Errore_Porta();
        return false;
    }
    // Busy: what is left goes at the next tick, without limit.
    return a.taken >= n;
}

bool Spooler::Rileggi()
{
    const std::size_t n = std::size_t(std::min<uint64_t>(kBuffer, rimanenti_));
    std::size_t letti = 0;
    while (letti < n) {
        const ssize_t r = Leggi(file_, std::span<uint8_t>(buffer_.data() + letti, n - letti));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        letti += std::size_t(r);
    }
    // A file that shrank would leave old bytes in the buffer to be printed.
    if (letti != n) {
        status_ = BPE_READING;
        return false;
    }
    lunghezza_ = n;
    rimanenti_ -= n;
    if (rimanenti_ == 0) Chiudi_File();
    indice_ = 0;
    Conta_Pendenti();
    return true;
}

void Spooler::Consegna()
{
    phase_ = kConsegna;
    if (porta_.bytes) {
        const lpt::Attempt a = porta_.bytes->try_finish();
        if (a.busy) return;
        if (a.status != 0) {
            Errore_Porta();
            return;
        }
    }
    Lascia_Porta();
    status_ = BPE_PRINT_FINISHED;
}

void Spooler::Chiudi_File()
{
    if (const int fd = file_.exchange(-1); fd >= 0) ::close(fd);
}

void Spooler::Lascia_Porta()
{
    porta_ = {};
}

void Spooler::Conta_Pendenti()
{
    pendenti_ = rimanenti_ + lunghezza_ - indice_;
}

void Spooler::Errore_Porta()
{
    status_ = BPE_PRINT_ERROR;
    da_capo_ = porta_.bytes && porta_.bytes->restarts_whole_job();
}

Installazione::Installazione()
{
    timer_.emplace([] { bp.Tick(); }, [] { return bp.Al_Lavoro(); });
    bp.Sveglia = [this] { timer_->wake(); };
}

Installazione::~Installazione()
{
    timer_.reset();
    bp.Sveglia = nullptr;
    bp.StopBackPrinting();
}

void StartBackPrinting(std::string_view file, uint16_t port)
{
    bp.StartBackPrinting(file, port);
}

void StopBackPrinting()
{
    bp.StopBackPrinting();
}

void ResumePrinting()
{
    bp.ResumePrinting();
}

int16_t GetBackPrintingError()
{
    return bp.GetBackPrintingError();
}

rtl::Real GetBackPerc()
{
    return bp.GetBackPerc();
}

}  // namespace BackPrint
