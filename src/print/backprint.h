#pragma once
// BackPrint: the background spooler. It sends the spool file a print job wrote to a printer port
// while the user goes on working: each timer tick (about 18.2 a second) hands at most 40 bytes of
// a 2048-byte buffer to the port and refills the buffer from the file, in the same tick, once it
// is used up. The foreground only starts, stops and resumes the job and asks how it goes; it
// never waits for the printer, and a tick never waits for anything.
#include <sys/types.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/lpt/lpt.h"
#include "platform/lpt/timer_tick.h"
#include "rtl/real48.h"

namespace BackPrint {

// The job's status.
inline constexpr int16_t BPE_PRINT_FINISHED = 1;  // no job: the last one ended or was stopped
inline constexpr int16_t BPE_RUNNING = 0;
inline constexpr int16_t BPE_READING = -1;      // the spool file cannot be opened, sought or read
inline constexpr int16_t BPE_PRINT_ERROR = -2;  // the printer failed (fault, off line, no paper)

inline constexpr std::size_t kBuffer = 2048;
inline constexpr int kByteAlTick = 40;
// Status readings a byte may take in one tick before it waits for the next.
inline constexpr int kLettureStato = 1000;

class Spooler {
public:
    Spooler() = default;
    virtual ~Spooler();
    Spooler(const Spooler&) = delete;
    Spooler& operator=(const Spooler&) = delete;

    // Ends any job, takes port 1..3 and arms a job on the file. A port that does not exist is
    // BPE_PRINT_ERROR at once (ResumePrinting tries to take it again); a file that cannot be
    // opened or sized is BPE_READING.
    void StartBackPrinting(std::string_view file, uint16_t port);
    // No job any more: the file is closed and the port let go (a CUPS job not yet handed over
    // is cancelled).
    void StopBackPrinting();
    // After BPE_PRINT_ERROR the job goes on from the byte that failed (a CUPS job from its
    // start); any other status stays.
    void ResumePrinting();
    int16_t GetBackPrintingError() const { return status_; }
    // How much of the file went to the printer, 0 .. 100; 100 for an empty file.
    rtl::Real GetBackPerc() const;

    // One timer tick.
    void Tick();
    // True while ticks have work: a job runs and is not stopped by an error.
    bool Al_Lavoro() const { return status_ == BPE_RUNNING && phase_ != kFermo; }
    // The spool file's descriptor, -1 when none is open.
    int File() const { return file_; }

    // Told when a job starts or resumes, so that a sleeping timer looks again.
    std::function<void()> Sveglia;

protected:
    // One read of the spool file at its current place; tests make it slow.
    virtual ssize_t Leggi(int fd, std::span<uint8_t> into);

private:
    enum Fase : int16_t { kFermo = 0, kInvio = 1, kRilettura = 2, kConsegna = 3 };

    // Ends what was there, then takes the port and arms the job on nome_ from its start.
    void Avvia_Lavoro();
    // Opens the file and fills the buffer from its start: false (status BPE_READING) when it
    // cannot.
    bool Arma();
    // Takes the port for the job and checks it: false when there is none.
    bool Prendi_Porta();
    // The buffer's bytes for this tick: false when the tick ends here (busy, or an error).
    bool Invia();
    bool Invia_Registri(lpt::Registers& r);
    bool Invia_Byte(lpt::Port& p);
    bool Rileggi();
    // Every byte went out: the port ends the job (a CUPS job once lp has ended).
    void Consegna();
    void Chiudi_File();
    void Lascia_Porta();
    void Conta_Pendenti();
    void Errore_Porta();

    mutable std::mutex mutex_;  // held by each tick for its body and by start, stop and resume
    std::atomic<int16_t> status_ = BPE_PRINT_FINISHED;
    std::atomic<int16_t> phase_ = kFermo;
    std::atomic<int> file_ = -1;
    std::atomic<uint64_t> pendenti_ = 0;  // bytes of the file not yet handed to the printer
    std::atomic<uint64_t> totale_ = 0;

    std::string nome_;
    uint16_t numero_porta_ = 0;
    lpt::SpoolPort porta_;
    // The port failed in a way that sends the job again from its start.
    bool da_capo_ = false;
    std::array<uint8_t, kBuffer> buffer_{};
    std::size_t lunghezza_ = 0;
    std::size_t indice_ = 0;
    uint64_t rimanenti_ = 0;
};

// The program's spooler.
inline Spooler bp;

// The program's run of the spooler: its timer (the host's virtual clock, or a thread asleep
// while no job runs) from construction; at its end the ticks stop, the spool file is closed and
// the port let go.
class Installazione {
public:
    Installazione();
    ~Installazione();
    Installazione(const Installazione&) = delete;
    Installazione& operator=(const Installazione&) = delete;

private:
    std::optional<lpt::TimerTick> timer_;
};

// The five calls on the program's spooler.
void StartBackPrinting(std::string_view file, uint16_t port);
void StopBackPrinting();
void ResumePrinting();
int16_t GetBackPrintingError();
rtl::Real GetBackPerc();

}  // namespace BackPrint
